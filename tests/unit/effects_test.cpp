/*
 * Plays small scenes frame by frame and checks how scale pulses, shakes, spins and animated hints
 * change an object over time. A Stage builds its objects from scene JSON in a world of its own, so
 * no state passes from one case to the next. For the scale and rotation effects Start runs the
 * frame in which components start, and the times that follow count from its end. Run and Watch
 * then advance the world, and the tests compare scale, rotation or active state with values worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/effects/my_popup.h"
#include "game/effects/my_shaker.h"
#include "platform/core/object.h"
#include "platform/scene/scene_loader.h"
#include "platform/tween/tween_engine.h"
#include "tests/unit/near.h"
#include "tests/unit/test_world.h"

namespace game {
namespace {

using engine::Object;
using engine::Transform;
using engine::Vec3;
using engine::testing::Near;
using engine::testing::TestRuntime;
using nlohmann::json;

constexpr double kFrame = TestRuntime::kFrame;

json ScaleJson(Vec3 s) { return json::array({s.x, s.y, s.z}); }

// A scene-file object named "Cake" at `scale` with the given components.
json Cake(Vec3 scale, json components, float rotation = 0) {
  return {{"name", "Cake"},
          {"scale", ScaleJson(scale)},
          {"rotation", rotation},
          {"components", std::move(components)}};
}

json PopupOn(Vec3 scale, json fields) {
  fields["type"] = "My_Popup";
  return Cake(scale, json::array({std::move(fields)}));
}

// A headless game world holding a small scene built from scene-file text, the way a scene
// author places effects.
class Stage {
 public:
  explicit Stage(std::initializer_list<json> objects) {
    engine::SceneBuildResult built =
        engine::BuildScene(rt_.world(), rt_.world().assets(),
                           json{{"objects", std::vector<json>(objects)}}, "fixture.json");
    // Throwing on the first build problem makes a faulty fixture fail here, with its message,
    // instead of as a puzzling value later. Find and Component throw for the same reason, so they
    // can return references.
    if (!built.ok()) throw std::runtime_error(built.problems.front());
  }

  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Object& Find(const std::string& path) {
    Object* found = rt_.world().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  Transform& Cake() { return Find("Cake").transform(); }
  template <class T>
  T& Component(const std::string& path = "Cake") {
    T* found = Find(path).GetComponent<T>();
    if (!found) throw std::runtime_error(path + " lacks the component");
    return *found;
  }

  // Runs the frame in which the scene's components start: effects count their time from here.
  void Start() { rt_.Frame(); }
  void Frame() { rt_.Frame(); }
  void Run(double seconds) { rt_.Run(seconds); }
  // Runs `seconds` of frames, calling `look` after each, until a look fails fatally.
  void Watch(double seconds, const std::function<void()>& look) {
    const double end = Now() + seconds - 1e-9;
    // A failed ASSERT inside look returns from look alone, so the loop has to ask for the fatal
    // failure itself. The 1e-9 taken off the end keeps rounding from adding a frame.
    while (Now() < end && !::testing::Test::HasFatalFailure()) {
      rt_.Frame();
      look();
    }
  }
  double Now() { return rt_.Now(); }
  engine::World& world() { return rt_.world(); }

 private:
  TestRuntime rt_;
};

struct PulseCase {
  const char* name;
  Vec3 authored;
  bool consider_own_scale;
  double time;
  // The grown scale is the base times 1.1 in x and y with z at 1. The base is 1 with the flag off
  // and the authored x with it on, so an authored (2, 1, 3) gives (2.2, 2.2, 1).
  Vec3 grown;
  Vec3 rest;
};

TEST(PopupEffectTest, PulsesUpByATenthAndBackEachHalfTakingItsTime) {
  const PulseCase cases[] = {
      {"flag off: around 1", {2, 2, 1}, false, 1, {1.1f, 1.1f, 1}, {1, 1, 1}},
      {"flag on: around its own scale", {2, 2, 1}, true, 1, {2.2f, 2.2f, 1}, {2, 2, 1}},
      {"flag on: y and z follow x", {2, 1, 3}, true, 1, {2.2f, 2.2f, 1}, {2, 2, 1}},
      {"a pulse every second", {1, 1, 1}, false, 0.5, {1.1f, 1.1f, 1}, {1, 1, 1}},
  };
  for (const PulseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(
        {PopupOn(c.authored, {{"time", c.time}, {"consider_own_scale", c.consider_own_scale}})});
    stage.Start();
    EXPECT_EQ(stage.Component<My_Popup>().org_scale_value, c.authored.x);
    for (int pulse = 0; pulse < 3; ++pulse) {
      SCOPED_TRACE(pulse);
      // The way up and the way back take c.time each, so a time of 0.5 makes a pulse last one
      // second.
      stage.Run(c.time);
      EXPECT_TRUE(Near(stage.Cake().LocalScale(), c.grown));
      stage.Run(c.time);
      EXPECT_TRUE(Near(stage.Cake().LocalScale(), c.rest));
    }
  }
}

TEST(PopupEffectTest, FlagChangedBetweenPulsesShapesTheNextPulseFromTheScaleItFinds) {
  struct Pulse {
    bool flag;  // set halfway through the previous pulse's way back
    Vec3 grown, rest;
  };
  // Authored at 2 and first pulsing around 1: the first flagged pulse grows from that 1.
  const Pulse pulses[] = {{true, {1.1f, 1.1f, 1}, {2, 2, 1}},
                          {true, {2.2f, 2.2f, 1}, {2, 2, 1}},
                          {false, {1.1f, 1.1f, 1}, {1, 1, 1}}};
  // With no fields given the popup pulses around 1 with one second each way, which the first check
  // below confirms.
  Stage stage({PopupOn({2, 2, 1}, json::object())});
  stage.Start();
  My_Popup& popup = stage.Component<My_Popup>();
  stage.Run(1);
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), {1.1f, 1.1f, 1}));
  // Stops halfway through the first way back. Each round of the loop then runs 0.5 s to finish
  // that return, 1 s of growth and 0.5 s of the next return, so the flag is set at the same point
  // of every pulse.
  stage.Run(0.5);
  Vec3 rest_before{1, 1, 1};
  for (const Pulse& p : pulses) {
    SCOPED_TRACE(p.flag);
    popup.consider_own_scale = p.flag;
    stage.Run(0.5);
    // The flag has already changed, but this return still ends at the rest scale of the pulse it
    // belongs to.
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), rest_before));
    stage.Run(1);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), p.grown));
    stage.Run(0.5);
    rest_before = p.rest;
  }
  stage.Run(0.5);
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), rest_before));
}

// A pulse keeps the flag it began with for its way back: authored (2, 2, 1), flag on, flipped
// off 0.5 s in, the first pulse still ends at (2, 2, 1).
TEST(PopupEffectTest, FlagFlippedWhileGrowingTakesEffectFromTheNextPulse) {
  struct FlipCase {
    bool initially;
    Vec3 first_grown, first_rest, next_grown, next_rest;
  };
  // In the second case the flag goes on during a pulse around 1. That pulse ends at 1, the next
  // grows from that 1 to 1.1, and its way back then leads to the authored 2.
  const FlipCase cases[] = {
      {true, {2.2f, 2.2f, 1}, {2, 2, 1}, {1.1f, 1.1f, 1}, {1, 1, 1}},
      {false, {1.1f, 1.1f, 1}, {1, 1, 1}, {1.1f, 1.1f, 1}, {2, 2, 1}},
  };
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(c.initially);
    Stage stage({PopupOn({2, 2, 1}, {{"consider_own_scale", c.initially}})});
    stage.Start();
    stage.Run(0.5);
    stage.Component<My_Popup>().consider_own_scale = !c.initially;
    stage.Run(0.5);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), c.first_grown));
    stage.Run(1);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), c.first_rest));
    stage.Run(1);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), c.next_grown));
    stage.Run(1);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), c.next_rest));
  }
}

TEST(PopupEffectTest, DisabledInTheSceneWaitsForItsFirstEnableAndTakesTheScaleOfThatMoment) {
  Stage stage({PopupOn({2, 2, 1}, {{"enabled", false}, {"consider_own_scale", true}})});
  stage.Run(3);
  EXPECT_EQ(stage.Cake().LocalScale(), (Vec3{2, 2, 1}));
  My_Popup& popup = stage.Component<My_Popup>();
  // The three seconds while disabled have left the field at 1; the authored 2 has not been read.
  EXPECT_EQ(popup.org_scale_value, 1.0f);

  // The new scale differs from the authored one, so the 3 read after enabling shows that the
  // effect takes it at its start and not when the scene is built.
  stage.Cake().SetLocalScale({3, 3, 1});
  popup.SetEnabled(true);
  stage.Frame();
  EXPECT_EQ(popup.org_scale_value, 3.0f);
  stage.Run(1);
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), {3.3f, 3.3f, 1}));
  stage.Run(1);
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), {3, 3, 1}));
}

// Three ways an effect can be switched off: by its own component, by its object, or by an ancestor
// being deactivated.
enum class SwitchOff { kComponent, kObject, kParent };

void SetOn(Stage& stage, SwitchOff how, bool on) {
  switch (how) {
    case SwitchOff::kComponent:
      stage.Component<My_Popup>("Tray/Cake").SetEnabled(on);
      break;
    case SwitchOff::kObject:
      stage.Find("Tray/Cake").SetActive(on);
      break;
    case SwitchOff::kParent:
      stage.Find("Tray").SetActive(on);
      break;
  }
}

// A director stops the pulse, scales the object itself, and later lets it pulse again.
TEST(PopupEffectTest, SwitchedOffMidPulseItStopsWhereItIsAndSwitchedOnItPulsesAfresh) {
  struct OffCase {
    const char* name;
    SwitchOff how;
    double after;  // seconds into the pulsing
  };
  // The chosen times fall inside the way up (0 to 1 s) or the way back (1 to 2 s), so the scale
  // left behind lies strictly between 2 and 2.2.
  const OffCase cases[] = {
      {"component disabled while growing", SwitchOff::kComponent, 0.5},
      {"component disabled on the way back", SwitchOff::kComponent, 1.5},
      {"object deactivated while growing", SwitchOff::kObject, 0.5},
      {"parent deactivated on the way back", SwitchOff::kParent, 1.25},
  };
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.name);
    const json tray = {
        {"name", "Tray"},
        {"children", json::array({PopupOn({2, 2, 1}, {{"consider_own_scale", true}})})}};
    Stage stage({tray});
    stage.Start();
    Transform& t = stage.Find("Tray/Cake").transform();
    stage.Run(c.after);
    SetOn(stage, c.how, false);
    const Vec3 left = t.LocalScale();
    EXPECT_GT(left.x, 2.0f);
    EXPECT_LT(left.x, 2.2f);
    // The comparison is exact, so a tween still running in the background would fail it within a
    // frame or so.
    stage.Watch(3, [&] { ASSERT_EQ(t.LocalScale(), left); });

    t.SetLocalScale({0.5f, 0.5f, 1});
    // The object gets a tween of its own while the popup is off. Its end value must then hold,
    // which shows the old pulse does not resume and pull the scale away.
    stage.world().tweens().Scale(t, {0.8f, 0.8f, 1}, 0.5);
    stage.Run(0.5);
    stage.Watch(3, [&] { ASSERT_EQ(t.LocalScale(), (Vec3{0.8f, 0.8f, 1})); });

    SetOn(stage, c.how, true);
    stage.Run(1);
    // The fresh pulse grows from the scale it finds, 0.8 to 0.88, but returns to the 2 recorded at
    // the first start. Switching on again therefore does not record a new own scale.
    EXPECT_TRUE(Near(t.LocalScale(), {0.88f, 0.88f, 1}));
    stage.Run(1);
    EXPECT_TRUE(Near(t.LocalScale(), {2, 2, 1}));
    stage.Run(1);
    EXPECT_TRUE(Near(t.LocalScale(), {2.2f, 2.2f, 1}));
  }
}

// Start_Animation is an operation scenes may call: a call mid-pulse replaces the running pulse
// rather than adding a second chain that a disable would miss.
TEST(PopupEffectTest, SwitchedOffAfterARestartByNameItStillStopsWhereItIs) {
  Stage stage({PopupOn({1, 1, 1}, json::object())});
  stage.Start();
  My_Popup& popup = stage.Component<My_Popup>();
  stage.Run(0.5);
  ASSERT_TRUE(popup.CallOperation("Start_Animation"));
  // A quarter of a second into the restarted pulse, both it and a leftover first pulse would still
  // be growing, so either one would move the scale after the disable.
  stage.Run(0.25);
  popup.SetEnabled(false);
  const Vec3 left = stage.Cake().LocalScale();
  stage.Watch(3, [&] { ASSERT_EQ(stage.Cake().LocalScale(), left); });
}

TEST(ShakerEffectTest, WobblesWithinItsStrengthAndIsBackAtItsScaleEveryFiveSeconds) {
  for (const Vec3 rest : {Vec3{1, 1, 1}, Vec3{1.3f, 0.9f, 1}, Vec3{2, 2, 0.5f}}) {
    SCOPED_TRACE(rest.x);
    Stage stage({Cake(rest, json::array({{{"type", "My_Shaker"}}}))});
    stage.Start();
    Transform& t = stage.Cake();
    for (int shake = 0; shake < 4; ++shake) {
      SCOPED_TRACE(shake);
      float widest = 0;
      stage.Watch(My_Shaker::kSeconds, [&] {
        const Vec3 offset = t.LocalScale() - rest;
        widest = std::max(widest, std::hypot(offset.x, offset.y));
        // The strength limits the length of the x and y offset together, not each axis by itself.
        ASSERT_EQ(offset.z, 0.0f);
      });
      // An exact match after each of four shakes rules out small leftovers that would add up over
      // a long run.
      EXPECT_EQ(t.LocalScale(), rest);
      EXPECT_LE(widest, My_Shaker::kStrength * 1.0001f);
      EXPECT_GT(widest, My_Shaker::kStrength * 0.5f);  // it did wobble
    }
  }
}

// Watches one second of rotation shakes: within the swing of rest, swinging both ways, and back
// at rest when the second is over.
void ExpectOneSecondOfShaking(Stage& stage, float rest) {
  constexpr float kSwing = 10;
  float low = rest, high = rest;
  stage.Watch(1, [&] {
    const float r = stage.Cake().LocalRotation();
    low = std::min(low, r);
    high = std::max(high, r);
  });
  EXPECT_NEAR(stage.Cake().LocalRotation(), rest, 1e-3f);
  EXPECT_GE(low, rest - kSwing - 1e-4f);
  EXPECT_LE(high, rest + kSwing + 1e-4f);
  // Reaching past half the swing on both sides tells a real shake from one that barely moves or
  // leans one way.
  EXPECT_LT(low, rest - kSwing / 2);
  EXPECT_GT(high, rest + kSwing / 2);
}

TEST(RotationShakerEffectTest, SwingsWithinTenDegreesAndIsAtRestEachSecondWithoutEnd) {
  for (const float rest : {0.0f, 30.0f, -90.0f}) {
    SCOPED_TRACE(rest);
    Stage stage({Cake({1, 1, 1}, json::array({{{"type", "My_RotationShaker"}}}), rest)});
    stage.Start();
    for (int second = 0; second < 3; ++second) ExpectOneSecondOfShaking(stage, rest);
    // Two whole minutes, so that the next watch starts at rest, on a second boundary; drift
    // gathered on the way would show in it.
    stage.Run(120);
    ExpectOneSecondOfShaking(stage, rest);
  }
}

TEST(SpinEffectTest, TurnsAtFiftyDegreesASecondTheShortWayTowardsItsTargetEndlessly) {
  struct SpinCase {
    const char* name;
    float authored;
    float direction;
  };
  // The short way from 0 to 350 is ten degrees down, 10 / 50 = 0.2 s a turn; from 200 it is 150
  // degrees up, 150 / 50 = 3 s.
  const SpinCase cases[] = {
      {"from 0: ten degrees back to 350 each 0.2 s", 0, -1},
      {"from 200: 150 degrees on to 350 each 3 s", 200, 1},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage({Cake({1, 1, 1}, json::array({{{"type", "SpinRotation"}}}), c.authored)});
    stage.Start();
    const double start = stage.Now();
    auto expected = [&] {
      // The expected angle is not wrapped at 360: after 7 s it is -350 from a start of 0, and 550
      // from a start of 200.
      return c.authored + c.direction * 50 * static_cast<float>(stage.Now() - start);
    };
    stage.Watch(7, [&] { ASSERT_NEAR(stage.Cake().LocalRotation(), expected(), 1e-3f); });
    stage.Run(60);
    // The tolerance is ten times wider here, because by now the angle is in the thousands and
    // float rounding has had 67 seconds of frames to build up.
    EXPECT_NEAR(stage.Cake().LocalRotation(), expected(), 1e-2f);
  }
}

TEST(SpinEffectTest, ThrobsLinearlyUpToOnePointTwoAndBackAtOneUnitASecond) {
  // The way from (1, 1, 1) to (1.2, 1.2, 1) is 0.2 along x and y: 0.283 units long.
  const double half = std::sqrt(0.08);
  Stage stage({Cake({1, 1, 1}, json::array({{{"type", "SpinRotation"}}}))});
  stage.Start();
  const double start = stage.Now();
  stage.Watch(4 * half + 0.5, [&] {
    const double phase = std::fmod(stage.Now() - start, 2 * half);
    // Folds the time into a distance from scale 1. At 0.4 s the phase is past half (0.283), so
    // along is 0.566 - 0.4 = 0.166 and x is 1 + 0.2 * 0.166 / 0.283, about 1.117.
    const double along = phase < half ? phase : 2 * half - phase;
    const float x = static_cast<float>(1 + 0.2 * along / half);
    ASSERT_TRUE(Near(stage.Cake().LocalScale(), {x, x, 1}, 1e-4f)) << stage.Now() - start;
  });
}

// A hint whose Animator state ends with an event that calls ON_END by name, as the mixing hints
// do, and a hand below it.
json Hint(bool loop, float end) {
  // The event sits exactly at the state's length, the edge case in which a looping state wraps at
  // the same moment. The keys become nested arrays of a time and an x, y pair.
  const json state = {{"name", "point"},
                      {"loop", loop},
                      {"length", end},
                      {"tracks", json::array({{{"path", "Hand"},
                                               {"property", "position"},
                                               {"keys", {{0, {0, 0}}, {end, {0, -0.3}}}}}})},
                      {"events", json::array({{{"time", end}, {"operation", "ON_END"}}})}};
  return {{"name", "Hint"},
          {"components",
           {{{"type", "Indicator"}},
            {{"type", "Animator"}, {"default_state", "point"}, {"states", json::array({state})}}}},
          {"children", json::array({{{"name", "Hand"}}})}};
}

struct HintCase {
  const char* name;
  bool loop;
  float end;
};

TEST(IndicatorEffectTest, EndOfItsAnimationHidesTheHintWithItsHandForGood) {
  const HintCase cases[] = {
      {"a state played once", false, 1.5f},
      {"a looping state", true, 1.0f},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage({Hint(c.loop, c.end)});
    Object& hint = stage.Find("Hint");
    stage.Run(c.end - kFrame);
    EXPECT_TRUE(hint.ActiveSelf());
    // Two frames leave one to spare, as this test is about staying hidden; the next test pins the
    // exact frame.
    stage.Run(2 * kFrame);
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_FALSE(stage.Find("Hint/Hand").ActiveInHierarchy());
    // For the looping state three seconds is three more loops, so a hint that came back on a later
    // loop would be seen.
    stage.Run(3);
    EXPECT_FALSE(hint.ActiveSelf());
  }
}

// Frame times add up with rounding (90 frames fall just short of 1.5 s): an event at the end of
// its state still fires on the frame that reaches it, not the one after.
TEST(IndicatorEffectTest, HintHidesOnTheFrameItsAnimationEnds) {
  const HintCase cases[] = {
      {"once, half a second", false, 0.5f},
      {"once, a second", false, 1.0f},
      {"once, a second and a half", false, 1.5f},
      {"looping, two seconds", true, 2.0f},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage({Hint(c.loop, c.end)});
    Object& hint = stage.Find("Hint");
    // Start is not called here, so the frame that starts the Animator counts towards the length:
    // the event is due on the last of end / kFrame frames.
    stage.Run(c.end - kFrame);
    EXPECT_TRUE(hint.ActiveSelf());
    stage.Frame();
    EXPECT_FALSE(hint.ActiveSelf()) << "still shown at " << stage.Now();
  }
}

}  // namespace
}  // namespace game
