#include "platform/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Builds vertices from texture coordinates: the rectangle is the sprite, so a point's place
// follows from where it reads the sprite.
class FillWriter {
 public:
  FillWriter(const FillRect& rect, std::vector<FillVertex>& out) : rect_(rect), out_(out) {}

  void Vertex(float u, float v) {
    out_.push_back({{rect_.left + u * rect_.Width(), rect_.top - v * rect_.Height()}, {u, v}});
  }

  // The part of the sprite from (u0, v0) to (u1, v1), as two counter-clockwise triangles.
  void Quad(float u0, float v0, float u1, float v1) {
    Vertex(u0, v1);
    Vertex(u1, v1);
    Vertex(u1, v0);
    Vertex(u0, v1);
    Vertex(u1, v0);
    Vertex(u0, v0);
  }

  // A point of the sprite's square, x right and y up from -1 to 1.
  void AtSquare(double x, double y) {
    Vertex(static_cast<float>((x + 1) / 2), static_cast<float>((1 - y) / 2));
  }

 private:
  const FillRect& rect_;
  std::vector<FillVertex>& out_;
};

struct SquarePoint {
  double x, y;
};

// Where a ray from the centre, `angle` radians clockwise from straight up, leaves the square.
SquarePoint EdgeAt(double angle) {
  double x = std::sin(angle), y = std::cos(angle);
  double reach = std::max(std::abs(x), std::abs(y));
  return {x / reach, y / reach};
}

void BuildRadial(float amount, bool reversed, FillWriter& writer) {
  // The square's corners in clockwise order from the top centre, at their angles.
  static constexpr SquarePoint kCorners[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  const double sweep = 2 * kPi * amount;
  SquarePoint outline[6];
  int count = 0;
  outline[count++] = {0, 1};
  for (int i = 0; i < 4; ++i) {
    if ((2 * i + 1) * kPi / 4 < sweep) outline[count++] = kCorners[i];
  }
  outline[count++] = EdgeAt(sweep);
  // A clockwise outline makes clockwise triangles; mirrored, it runs anticlockwise.
  const double mirror = reversed ? -1 : 1;
  for (int i = 0; i + 1 < count; ++i) {
    const SquarePoint& a = outline[reversed ? i : i + 1];
    const SquarePoint& b = outline[reversed ? i + 1 : i];
    writer.AtSquare(0, 0);
    writer.AtSquare(mirror * a.x, a.y);
    writer.AtSquare(mirror * b.x, b.y);
  }
}

}  // namespace

void BuildFillTriangles(FillMethod method, float amount, bool reversed, const FillRect& rect,
                        std::vector<FillVertex>& out) {
  out.clear();
  FillWriter writer(rect, out);
  if (method == FillMethod::kNone) {
    writer.Quad(0, 0, 1, 1);
    return;
  }
  amount = amount > 0 ? std::min(amount, 1.0f) : 0.0f;  // also turns NaN into nothing
  if (amount == 0) return;
  switch (method) {
    case FillMethod::kHorizontal:
      if (reversed) {
        writer.Quad(1 - amount, 0, 1, 1);
      } else {
        writer.Quad(0, 0, amount, 1);
      }
      break;
    case FillMethod::kVertical:
      if (reversed) {
        writer.Quad(0, 0, 1, amount);
      } else {
        writer.Quad(0, 1 - amount, 1, 1);
      }
      break;
    case FillMethod::kRadial:
      BuildRadial(amount, reversed, writer);
      break;
    case FillMethod::kNone:
      break;
  }
}

std::vector<FillVertex> FillTriangles(FillMethod method, float amount, bool reversed,
                                      const FillRect& rect) {
  std::vector<FillVertex> out;
  BuildFillTriangles(method, amount, reversed, rect, out);
  return out;
}

}  // namespace engine
