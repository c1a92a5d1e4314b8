/*
 * Checks how an image gets its size, reads its fields from scene JSON and turns its fill into
 * triangles. The fixture registers two sprites of known pixel size, and field tests load through
 * ctx_, which collects the errors that loading reports.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/image.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::FakeFieldContext;
using testing::TestRuntime;

class ImageTest : public ::testing::Test {
 protected:
  ImageTest() {
    // Sizes chosen to divide neatly at 108 pixels a unit: the plate is 216 / 108 = 2 by 54 / 108 =
    // 0.5, and the cup 1 by 1.5.
    rt_.world().assets().AddSprite({"plate", 216, 54, "<svg/>", "plate.svg"});
    rt_.world().assets().AddSprite({"cup", 108, 162, "<svg/>", "cup.svg"});
  }

  const Sprite* Art(const char* name) { return rt_.world().assets().FindSprite(name); }

  TestRuntime rt_;
  FakeFieldContext ctx_{rt_.world(), rt_.world().assets()};
};

TEST_F(ImageTest, SetNativeSizeTakesTheSpritesPixelsAt108AUnit) {
  Image& image = rt_.world().CreateObject("Plate").AddComponent<Image>();
  image.SetSprite(Art("plate"));
  image.SetNativeSize();
  EXPECT_FLOAT_EQ(image.Size().x, 2.0f);
  EXPECT_FLOAT_EQ(image.Size().y, 0.5f);

  image.SetSprite(Art("cup"));
  EXPECT_FLOAT_EQ(image.Size().x, 2.0f) << "a new sprite keeps the size until asked";
  image.SetNativeSize();
  EXPECT_FLOAT_EQ(image.Size().x, 1.0f);
  EXPECT_FLOAT_EQ(image.Size().y, 1.5f);
}

TEST_F(ImageTest, SceneSizeWinsOverTheSpritesUnlessNativeSizeIsAsked) {
  struct Case {
    const char* fields;
    Vec2 size;
  } cases[] = {
      {R"({"sprite": "plate"})", {2, 0.5f}},
      {R"({"sprite": "plate", "size": [3, 1]})", {3, 1}},
      {R"({"sprite": "plate", "size": [3, 1], "native_size": true})", {2, 0.5f}},
      {R"({"sprite": "plate", "native_size": false})", {0, 0}},
      {R"({"size": [3, 1]})", {3, 1}},
  };
  for (const Case& c : cases) {
    Object& object = rt_.world().CreateObject("Plate");
    Image& image = ctx_.Add<Image>(object, nlohmann::json::parse(c.fields));
    EXPECT_FLOAT_EQ(image.Size().x, c.size.x) << c.fields;
    EXPECT_FLOAT_EQ(image.Size().y, c.size.y) << c.fields;
  }
  EXPECT_TRUE(ctx_.errors.empty());
}

TEST_F(ImageTest, FieldsReadFromTheScene) {
  Object& object = rt_.world().CreateObject("Bar");
  Image& image = ctx_.Add<Image>(object, nlohmann::json::parse(R"({
    "sprite": "plate", "color": "#FF000080", "fill_method": "radial", "fill_amount": 1.7,
    "fill_reversed": true, "raycast_target": false})"));
  EXPECT_TRUE(ctx_.errors.empty());
  EXPECT_EQ(image.GetSprite(), Art("plate"));
  EXPECT_FLOAT_EQ(image.GetColor().r, 1);
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(image.Alpha(), 128 / 255.0f, 1e-6);
  EXPECT_EQ(image.GetFillMethod(), FillMethod::kRadial);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1) << "clamped";
  EXPECT_TRUE(image.FillReversed());
  EXPECT_FALSE(image.RaycastTarget());

  ctx_.Add<Image>(rt_.world().CreateObject("Bad"),
                  nlohmann::json::parse(R"({"fill_method": "spiral", "sprite": "nope"})"));
  // The unknown fill method and the missing sprite are each reported; the first does not hide the
  // second.
  EXPECT_EQ(ctx_.errors.size(), 2u);
}

TEST_F(ImageTest, TrianglesAreTheFillOfItsCentredRectangle) {
  Image& image = rt_.world().CreateObject("Bar").AddComponent<Image>();
  image.SetSize({4, 2});
  image.SetFillMethod(FillMethod::kHorizontal);
  image.SetFillAmount(0.5f);
  std::vector<FillVertex> v;
  image.BuildTriangles(v);
  ASSERT_EQ(v.size(), 6u);
  // Both start beyond the opposite edge of the rectangle, so the first vertex replaces them.
  float left = 10, right = -10;
  for (const FillVertex& p : v) {
    left = std::min(left, p.position.x);
    right = std::max(right, p.position.x);
  }
  // A width of 4 centred on the origin runs from -2 to 2, so filling the left half ends at 0.
  EXPECT_FLOAT_EQ(left, -2);
  EXPECT_FLOAT_EQ(right, 0);
}

}  // namespace
}  // namespace engine
