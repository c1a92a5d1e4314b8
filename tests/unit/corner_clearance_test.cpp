/*
 * Loads game scenes at four screen shapes and checks that presses spread over a thing a child must
 * touch reach that thing and no other. Both tests take the same steps for each shape: a new
 * runtime, the viewport, the scene, a run of over a second, then the object's centre and size,
 * handed to ExpectEveryPointPresses.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/input/camera.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using testing::GameSceneRuntime;

struct Shape {
  const char* name;
  int width, height;
};
// From the narrowest, 4:3 (1.33), to the widest, 21:9 (2560 / 1080 = 2.37).
constexpr Shape kShapes[] = {
    {"16:9", 1920, 1080}, {"16:10", 1280, 800}, {"4:3", 1024, 768}, {"21:9", 2560, 1080}};

enum class Outline { kBox, kRound };

// Every point of a thing a child must touch (a box, or the round button inside a square
// picture) is a press on it: no button of a corner lies over it.
void ExpectEveryPointPresses(GameSceneRuntime& rt, engine::Vec2 centre, engine::Vec2 size,
                             const engine::Object& expected, const std::string& what,
                             Outline outline = Outline::kBox) {
  // Nine points each way, 81 in all: i = 0, 4 and 8 give u = -0.98, 0 and 0.98.
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      // Just inside the edges: a point on the edge itself belongs to either side.
      const float u = 0.98f * (2.0f * i / kSteps - 1), v = 0.98f * (2.0f * j / kSteps - 1);
      // Keeps points within about 0.89 of the radius. The corner (0.98, 0.98) sums to 1.92 and is
      // skipped; (0.735, 0.49) sums to 0.78 and is pressed.
      if (outline == Outline::kRound && u * u + v * v > 0.8f) continue;  // inside its rim
      const float x = centre.x + size.x * u / 2, y = centre.y + size.y * v / 2;
      const engine::Object* hit = rt.runtime().input().TargetAt({x, y, 0});
      // A miss ends this helper only; the caller goes on to the next category or shape.
      ASSERT_EQ(hit, &expected) << what << ": a press at (" << x << ", " << y << ") goes to "
                                << (hit ? hit->Name() : "nothing");
    }
  }
}

TEST(CornerClearanceTest, TheFlourIsPressedWhereverAChildTouchesItAtEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    GameSceneRuntime rt;
    rt.runtime().camera().SetViewport(shape.width, shape.height);
    rt.Load(scenes::kIngredientsMixing);
    rt.Run(1.2);
    const engine::Object& flour = rt.Find("Flour");
    const auto& box = *flour.GetComponent<engine::BoxCollider>();
    const engine::Vec3 at = flour.transform().Position();
    // The collider's box can sit off the object's own position, so its offset moves the centre.
    ExpectEveryPointPresses(rt, {at.x + box.Offset().x, at.y + box.Offset().y}, box.Size(), flour,
                            "the flour");
  }
}

TEST(CornerClearanceTest, EachDecorationCategoryIsPressedWholeAtEveryShape) {
  const char* const kCategories[] = {"Stand",   "Topping", "Eyes",   "Bunting",
                                     "Cupcake", "Stick",   "Unicorn"};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    GameSceneRuntime rt;
    rt.runtime().camera().SetViewport(shape.width, shape.height);
    rt.Load(scenes::kCakeDecoration);
    rt.Run(1.5);
    for (const char* category : kCategories) {
      const engine::Object& button = rt.Find(std::string("Categories/") + category);
      const engine::Vec3 at = button.transform().Position();
      // The image's size leaves out the scale: a picture 200 wide at scale 0.5 covers 100.
      const engine::Vec3 scale = button.transform().LossyScale();
      const engine::Vec2 size = button.GetComponent<engine::Image>()->Size();
      ExpectEveryPointPresses(rt, {at.x, at.y}, {size.x * scale.x, size.y * scale.y}, button,
                              category, Outline::kRound);
    }
  }
}

}  // namespace
}  // namespace game
