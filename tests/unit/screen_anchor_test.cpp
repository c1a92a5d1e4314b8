/*
 * Checks that objects with a ScreenAnchor keep their distance from the view edge they name when
 * the viewport changes shape. All the objects start at one position and differ only in their edge,
 * so where they end up apart is the anchor's doing. The tests read positions right after
 * SetViewport, without running a frame, so the move must already have taken effect by then.
 */
#include "platform/input/screen_anchor.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/object.h"
#include "platform/input/camera.h"
#include "platform/scene/scene_loader.h"
#include "tests/unit/game_scene_runtime.h"

namespace engine {
namespace {

using nlohmann::json;

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape k16x9{"16:9", 1920, 1080};
constexpr Shape k4x3{"4:3", 1024, 768};
constexpr Shape k21x9{"21:9", 2560, 1080};

// A button placed 1 unit in from each edge of the design frame's top left corner, and its
// neighbours along the other edges.
class ScreenAnchorTest : public ::testing::Test {
 protected:
  // Builds at whatever viewport is current, so a test sets its starting shape first. Each object
  // is named after its edge, which is how At finds it.
  void Build() {
    json objects = json::array();
    for (const char* edge : {"top_left", "top", "bottom_right", "right"}) {
      objects.push_back({{"name", edge},
                         {"position", {kCornerX, kCornerY}},
                         {"components", {{{"type", "ScreenAnchor"}, {"edge", edge}}}}});
    }
    ASSERT_TRUE(
        BuildScene(rt_.world(), rt_.world().assets(), json{{"objects", objects}}, "fixture").ok());
  }
  Vec3 At(const std::string& name) { return rt_.world().Find(name)->transform().Position(); }
  Camera& camera() { return rt_.runtime().camera(); }

  // The view is centred on the origin with y pointing up, so one unit in from the top left corner
  // is +1 in x and -1 in y.
  static constexpr float kCornerX = -Camera::kDesignWidth / 2 + 1;
  static constexpr float kCornerY = Camera::kDesignHeight / 2 - 1;
  game::testing::GameSceneRuntime rt_;
};

TEST_F(ScreenAnchorTest, KeepsItsDistanceFromItsCornerAtEveryShape) {
  camera().SetViewport(k16x9.width, k16x9.height);
  Build();
  // Ends on the shape it was built in, which shows that moves do not add up from one change to the
  // next.
  for (const Shape& shape : {k4x3, k21x9, k16x9}) {
    SCOPED_TRACE(shape.name);
    camera().SetViewport(shape.width, shape.height);
    const float left = -camera().WorldWidth() / 2, top = camera().WorldHeight() / 2;
    // How far the view reaches beyond the design frame at the side and at the top; negative where
    // it shows less. Right anchors move by +dx, top ones by +dy and bottom ones by -dy.
    const float dx = -Camera::kDesignWidth / 2 - left, dy = top - Camera::kDesignHeight / 2;
    EXPECT_NEAR(At("top_left").x - left, 1, 1e-4) << "one unit in from the left edge";
    EXPECT_NEAR(top - At("top_left").y, 1, 1e-4) << "one unit down from the top edge";
    EXPECT_NEAR(At("top").x, kCornerX, 1e-4) << "a top edge follows only the top";
    EXPECT_NEAR(At("top").y, kCornerY + dy, 1e-4);
    EXPECT_NEAR(At("right").x, kCornerX + dx, 1e-4) << "the right edge moves right as far";
    EXPECT_NEAR(At("right").y, kCornerY, 1e-4);
    EXPECT_NEAR(At("bottom_right").y, kCornerY - dy, 1e-4);
  }
}

TEST_F(ScreenAnchorTest, StartsInItsCornerAtTheShapeItIsBuiltIn) {
  camera().SetViewport(k4x3.width, k4x3.height);
  Build();
  // No viewport change follows the build, so the anchor must place its object when it starts.
  EXPECT_NEAR(camera().WorldHeight() / 2 - At("top_left").y, 1, 1e-4);
}

TEST_F(ScreenAnchorTest, AGrowingWindowOfTheSameShapeMovesNothing) {
  camera().SetViewport(1280, 720);
  Build();
  const Vec3 before = At("top_left");
  camera().SetViewport(1920, 1080);
  // Both sizes are 16:9 and show the same part of the world, so the position is compared exactly,
  // without a tolerance.
  EXPECT_EQ(At("top_left").x, before.x);
  EXPECT_EQ(At("top_left").y, before.y);
}

TEST_F(ScreenAnchorTest, AnInactiveAnchorStopsFollowingTheView) {
  camera().SetViewport(k16x9.width, k16x9.height);
  Build();
  rt_.world().Find("top_left")->SetActive(false);
  camera().SetViewport(k4x3.width, k4x3.height);
  EXPECT_NEAR(At("top_left").y, kCornerY, 1e-4);
  rt_.world().Find("top_left")->SetActive(true);
  // The shape changed while the anchor was inactive; activation alone has to catch up, as no
  // further change arrives.
  EXPECT_NEAR(camera().WorldHeight() / 2 - At("top_left").y, 1, 1e-4) << "and takes it up again";
}

}  // namespace
}  // namespace engine
