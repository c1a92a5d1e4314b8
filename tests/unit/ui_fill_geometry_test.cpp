#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/ui/fill_geometry.h"

namespace engine {
namespace {

// A rectangle off the origin and wider than tall, so that mixed-up axes or a lost offset show.
constexpr FillRect kRect{1, 2, 5, 4};

struct FillCase {
  FillMethod method;
  float amount;
  bool reversed;
  float area_fraction;   // of the whole rectangle
  float u0, u1, v0, v1;  // the range of texture coordinates used (v = 0 at the top)
};

std::ostream& operator<<(std::ostream& out, const FillCase& c) {
  static const char* kNames[] = {"none", "horizontal", "vertical", "radial"};
  return out << kNames[static_cast<int>(c.method)] << " " << c.amount
             << (c.reversed ? " reversed" : "");
}

float SignedArea(const FillVertex& a, const FillVertex& b, const FillVertex& c) {
  return ((b.position.x - a.position.x) * (c.position.y - a.position.y) -
          (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
         2;
}

class FillGeometryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometryTest, CoversTheFilledPartOfTheSprite) {
  const FillCase& c = GetParam();
  std::vector<FillVertex> v = FillTriangles(c.method, c.amount, c.reversed, kRect);
  ASSERT_EQ(v.size() % 3, 0u);
  if (c.area_fraction == 0) {
    EXPECT_TRUE(v.empty());
    return;
  }
  float area = 0;
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
  for (std::size_t i = 0; i < v.size(); i += 3) {
    float triangle = SignedArea(v[i], v[i + 1], v[i + 2]);
    EXPECT_GE(triangle, -1e-6f) << "triangle " << i / 3 << " is wound clockwise";
    area += triangle;
  }
  for (const FillVertex& p : v) {
    // Every point reads the sprite where it lies on the rectangle.
    EXPECT_NEAR(p.position.x, kRect.left + p.uv.x * kRect.Width(), 1e-5);
    EXPECT_NEAR(p.position.y, kRect.top - p.uv.y * kRect.Height(), 1e-5);
    u0 = std::min(u0, p.uv.x);
    u1 = std::max(u1, p.uv.x);
    v0 = std::min(v0, p.uv.y);
    v1 = std::max(v1, p.uv.y);
  }
  EXPECT_NEAR(area, c.area_fraction * kRect.Width() * kRect.Height(), 1e-5);
  EXPECT_NEAR(u0, c.u0, 1e-6);
  EXPECT_NEAR(u1, c.u1, 1e-6);
  EXPECT_NEAR(v0, c.v0, 1e-6);
  EXPECT_NEAR(v1, c.v1, 1e-6);
}

using M = FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Fills, FillGeometryTest,
    ::testing::Values(
        // Unfilled images show whole whatever the amount.
        FillCase{M::kNone, 0, false, 1, 0, 1, 0, 1}, FillCase{M::kNone, 0.5f, false, 1, 0, 1, 0, 1},
        // Horizontal: the left part, or the right when reversed.
        FillCase{M::kHorizontal, 0, false, 0, 0, 0, 0, 0},
        FillCase{M::kHorizontal, 0.25f, false, 0.25f, 0, 0.25f, 0, 1},
        FillCase{M::kHorizontal, 0.5f, false, 0.5f, 0, 0.5f, 0, 1},
        FillCase{M::kHorizontal, 1, false, 1, 0, 1, 0, 1},
        FillCase{M::kHorizontal, 0.25f, true, 0.25f, 0.75f, 1, 0, 1},
        // Vertical: the bottom part (the sprite's last rows), or the top when reversed.
        FillCase{M::kVertical, 0, false, 0, 0, 0, 0, 0},
        FillCase{M::kVertical, 0.25f, false, 0.25f, 0, 1, 0.75f, 1},
        FillCase{M::kVertical, 0.5f, false, 0.5f, 0, 1, 0.5f, 1},
        FillCase{M::kVertical, 1, false, 1, 0, 1, 0, 1},
        FillCase{M::kVertical, 0.25f, true, 0.25f, 0, 1, 0, 0.25f},
        // Radial: clockwise from the top centre, anticlockwise when reversed.
        FillCase{M::kRadial, 0, false, 0, 0, 0, 0, 0},
        FillCase{M::kRadial, 0.125f, false, 0.125f, 0.5f, 1, 0, 0.5f},
        FillCase{M::kRadial, 0.25f, false, 0.25f, 0.5f, 1, 0, 0.5f},
        FillCase{M::kRadial, 0.5f, false, 0.5f, 0.5f, 1, 0, 1},
        FillCase{M::kRadial, 0.75f, false, 0.75f, 0, 1, 0, 1},
        FillCase{M::kRadial, 1, false, 1, 0, 1, 0, 1},
        FillCase{M::kRadial, 0.25f, true, 0.25f, 0, 0.5f, 0, 0.5f},
        FillCase{M::kRadial, 0.5f, true, 0.5f, 0, 0.5f, 0, 1},
        // Amounts outside 0..1 are clamped.
        FillCase{M::kHorizontal, 1.5f, false, 1, 0, 1, 0, 1},
        FillCase{M::kRadial, -0.5f, false, 0, 0, 0, 0, 0}));

TEST(FillGeometry, RadialSweepFollowsTheSpritesSquareBetweenCorners) {
  // A sixth of a turn from the top centre of a square ends on the right edge, 30 degrees in.
  constexpr FillRect square{-1, -1, 1, 1};
  std::vector<FillVertex> v = FillTriangles(FillMethod::kRadial, 1.0f / 6, false, square);
  ASSERT_EQ(v.size(), 6u);  // centre-top-corner, centre-corner-end
  float area = 0;
  for (std::size_t i = 0; i < v.size(); i += 3) area += SignedArea(v[i], v[i + 1], v[i + 2]);
  // The triangle to the corner (0.5) and the one down the right edge to y = 1/tan(60°).
  const float edge_y = 1 / std::tan(60 * kDegToRad);
  EXPECT_NEAR(area, 0.5f + (1 - edge_y) / 2, 1e-5);
}

TEST(FillGeometry, ReusedBufferHoldsOnlyTheLatestFill) {
  std::vector<FillVertex> buffer;
  BuildFillTriangles(FillMethod::kRadial, 1, false, kRect, buffer);
  BuildFillTriangles(FillMethod::kHorizontal, 0.5f, false, kRect, buffer);
  EXPECT_EQ(buffer.size(), 6u);
}

}  // namespace
}  // namespace engine
