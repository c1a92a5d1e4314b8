/*
 * Runs tweens described in scene JSON by a TweenAnimation component and checks what they do to the
 * object's transform or image. Build loads a scene of one object with the given components. A test
 * then starts the animation with Play or CallOperation, lets the runtime run for some seconds, and
 * reads the value back. IsPlaying and the engine's IsTweening show whether the tween is still
 * going.
 */
#include "platform/anim/tween_animation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/scene_loader.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/image.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

class TweenAnimationTest : public ::testing::Test {
 protected:
  // Builds one object "Badge" at the origin with the given components.
  Object& Build(const nlohmann::json& components) {
    nlohmann::json scene = {
        {"objects", {{{"name", "Badge"}, {"position", {0, 0}}, {"components", components}}}}};
    SceneBuildResult result = BuildScene(rt_.world(), rt_.runtime().assets(), scene, "test.json");
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.problems.front());
    // A problem in the scene is recorded as a failure but does not stop here, so the object must
    // still exist for this dereference.
    return *rt_.world().Find("Badge");
  }
  // The object must carry a TweenAnimation, because the pointer is not checked.
  TweenAnimation& Animation(Object& o) { return *o.GetComponent<TweenAnimation>(); }

  TestRuntime rt_;
};

TEST_F(TweenAnimationTest, NeverPlaysByItself) {
  Object& o = Build({{{"type", "TweenAnimation"}, {"kind", "scale"}, {"end", {2, 2, 1}}}});
  rt_.Run(2.0);
  EXPECT_EQ(o.transform().LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(Animation(o).IsPlaying());
}

// Started by operation name instead of a direct call. Linear and halfway, x is 1 + (2 - 1) * 0.5 =
// 1.5 and y is 1 + (3 - 1) * 0.5 = 2.
TEST_F(TweenAnimationTest, PlayRunsTheAuthoredTween) {
  Object& o = Build({{{"type", "TweenAnimation"},
                      {"kind", "scale"},
                      {"end", {2, 3, 1}},
                      {"duration", 0.5},
                      {"ease", "linear"}}});
  ASSERT_TRUE(Animation(o).CallOperation("Play"));
  rt_.Run(0.25);
  EXPECT_NEAR(o.transform().LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(o.transform().LocalScale().y, 2.0f, 1e-4f);
  rt_.Run(0.25);
  EXPECT_EQ(o.transform().LocalScale(), (Vec3{2, 3, 1}));
  EXPECT_FALSE(Animation(o).IsPlaying());
}

// A relative end counts from the value at the time of each Play: half of the first unit gives 0.5,
// and a whole unit more gives 1.5. Jumping back to the origin first would end at 1.
TEST_F(TweenAnimationTest, PlayingAgainRestartsFromTheCurrentValue) {
  Object& o = Build({{{"type", "TweenAnimation"},
                      {"kind", "move_x"},
                      {"end", {1, 0}},
                      {"relative", true},
                      {"duration", 0.5},
                      {"ease", "linear"}}});
  TweenAnimation& animation = Animation(o);
  animation.Play();
  rt_.Run(0.25);
  animation.Play();  // from x = 0.5, one more unit
  rt_.Run(1.0);
  EXPECT_EQ(o.transform().Position().x, 1.5f);
  EXPECT_FALSE(rt_.world().tweens().IsTweening(o.transform()));
}

// With loops at -1 the tween has no end of its own, so Kill is what stops it here.
TEST_F(TweenAnimationTest, KillStopsItWhereItIsWithoutCompleting) {
  Object& o = Build({{{"type", "TweenAnimation"},
                      {"kind", "rotate"},
                      {"end", {0, 0, 90}},
                      {"duration", 1.0},
                      {"loops", -1},
                      {"loop_type", "yoyo"}}});
  TweenAnimation& animation = Animation(o);
  animation.Play();
  bool completed = false;
  // Attached after Play, because Tween() then refers to the tween that Play started.
  animation.Tween().OnComplete([&] { completed = true; });
  rt_.Run(0.5);
  ASSERT_TRUE(animation.CallOperation("Kill"));
  const float angle = o.transform().Rotation();
  EXPECT_GT(angle, 0.0f);
  rt_.Run(1.0);
  // Exact equality: even one more step of the tween would change the angle.
  EXPECT_EQ(o.transform().Rotation(), angle);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(animation.IsPlaying());
}

// The delay counts once, not once per loop: 0.5 s of waiting, 1 s down to alpha 0 and 1 s back to
// 1 make 2.5 s in all.
TEST_F(TweenAnimationTest, FadeAnimatesTheObjectsImageAfterItsDelay) {
  Object& o = Build({{{"type", "Image"}},
                     {{"type", "TweenAnimation"},
                      {"kind", "fade"},
                      {"end", {0, 0}},
                      {"duration", 1.0},
                      {"delay", 0.5},
                      {"loops", 2},
                      {"loop_type", "yoyo"}}});
  Image& image = *o.GetComponent<Image>();
  Animation(o).Play();
  rt_.Run(0.5);
  EXPECT_EQ(image.Alpha(), 1.0f);
  rt_.Run(1.0);
  EXPECT_EQ(image.Alpha(), 0.0f);
  rt_.Run(1.0);
  EXPECT_EQ(image.Alpha(), 1.0f);
  EXPECT_FALSE(Animation(o).IsPlaying());
}

// The transform being moved outlives the component, so it is the component's end, not the
// target's, that has to stop the tween. It must take effect at once, as no frame runs before the
// check.
TEST_F(TweenAnimationTest, DestroyingTheComponentEndsItsTween) {
  Object& o = Build({{{"type", "TweenAnimation"}, {"kind", "move_y"}, {"end", {0, 4}}}});
  Animation(o).Play();
  rt_.Run(0.25);
  rt_.world().Destroy(Animation(o));
  EXPECT_FALSE(rt_.world().tweens().IsTweening(o.transform()));
}

TEST_F(TweenAnimationTest, SceneFileNamingAnUnknownEaseIsReported) {
  nlohmann::json scene = {
      {"objects",
       {{{"name", "Badge"},
         {"components", {{{"type", "TweenAnimation"}, {"kind", "scale"}, {"ease", "wobbly"}}}}}}}};
  // Calls BuildScene directly, since the fixture's Build treats a reported problem as a failure.
  SceneBuildResult result = BuildScene(rt_.world(), rt_.runtime().assets(), scene, "test.json");
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].find("wobbly"), std::string::npos);
  EXPECT_NE(result.problems[0].find("out_back"), std::string::npos);  // lists the names
}

}  // namespace
}  // namespace engine
