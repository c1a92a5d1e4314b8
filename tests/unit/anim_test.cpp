/*
 * Plays animation clips written as JSON on an oven and its door, and checks the transforms, the
 * image and the operations they reach. The fixture reads each animator through a field context
 * that collects problems, as when a scene file is read. Time passes only when a test calls Frames
 * or Run, and the expected values count 60 frames to a second. Most checks are therefore plain
 * arithmetic on the keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::FakeFieldContext;
using testing::TestRuntime;

// Counts the animation events that reach its object.
class EventCounter : public Component {
 public:
  // Clip events find operations by these names. An event naming one that is not registered, such
  // as "Pong" in the last test, is a problem when the animator is read.
  static void Reflect(TypeBuilder<EventCounter>& type) {
    type.Operation("Ping", &EventCounter::Ping).Operation("Take", &EventCounter::Take);
  }
  void Ping() { ++pings; }
  void Take(int n) { taken.push_back(n); }
  int pings = 0;
  std::vector<int> taken;
};

// An oven whose door opens: the oven slides and turns, the door fades, swaps its picture and
// hides near the end.
constexpr const char* kOpen = R"({
  "name": "open", "length": 1,
  "tracks": [
    {"property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
    {"property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.5, 90]]},
    {"path": "Door", "property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"path": "Door", "property": "sprite", "keys": [[0, "door_shut"], [0.5, "door_open"]]},
    {"path": "Door", "property": "active", "keys": [[0, true], [0.9, false]]}]})";

// Wraps one clip as an animator's fields. The explicit array keeps a single clip a list of one.
json States(json clip) { return {{"states", json::array({std::move(clip)})}}; }

class AnimatorTest : public ::testing::Test {
 protected:
  // The component type is registered and both sprites are added before a test reads an animator,
  // since a clip that names an unknown sprite or operation is reported as a problem.
  AnimatorTest() {
    world_.types().Add<EventCounter>("EventCounter");
    world_.assets().AddSprite({"door_shut", 108, 108, "<svg/>", "door_shut.svg"});
    world_.assets().AddSprite({"door_open", 108, 108, "<svg/>", "door_open.svg"});
    world_.trace().Listen([this](const json& e) {
      if (e["event"] == "log") logs_.push_back(e["line"]);
    });
    // The z of 3 lets a test see whether a position track with only x and y disturbs it.
    oven_.transform().SetLocalPosition({0, 0, 3});
    door_image_ = &door_.AddComponent<Image>();
    counter_ = &oven_.AddComponent<EventCounter>();
  }

  // An animator on the oven with `states`, read as a scene file gives them.
  Animator& AddAnimator(const json& fields) {
    Animator& animator = ctx_.Add<Animator>(oven_, fields);
    // The message after the check is evaluated only when the check fails, so `front()` is not
    // called on an empty list.
    EXPECT_TRUE(ctx_.errors.empty()) << ctx_.errors.front();
    return animator;
  }

  // A one-track clip moving the oven's x from 0 to 2 over a second, with an event.
  static json Slide(bool loop, float event_time, float length = 1) {
    json clip = json::parse(R"({"name": "slide",
      "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [2, 0]]]}]})");
    // The keys run to one second whatever `length` is, so a shorter clip plays only the start of
    // the slide.
    clip["loop"] = loop;
    clip["length"] = length;
    clip["events"] = json::array({{{"time", event_time}, {"operation", "Ping"}}});
    return clip;
  }

  float X() const { return oven_.transform().LocalPosition().x; }

  // The order of these members matters: the world comes from the runtime, the context and the
  // objects from the world, and the door needs the oven as its parent.
  TestRuntime rt_;
  World& world_ = rt_.world();
  FakeFieldContext ctx_{world_, world_.assets()};
  Object& oven_ = world_.CreateObject("Oven");
  Object& door_ = world_.CreateObject("Door", &oven_);
  Image* door_image_ = nullptr;
  EventCounter* counter_ = nullptr;
  std::vector<std::string> logs_;
};

TEST_F(AnimatorTest, KeyframesInterpolateOverTheClip) {
  Animator& animator = AddAnimator(States(json::parse(kOpen)));
  const Sprite* shut = world_.assets().FindSprite("door_shut");
  const Sprite* open = world_.assets().FindSprite("door_open");
  animator.Play("open");
  // At frame 45, 0.75 s, x is 2 * 0.75 = 1.5, y is 4 * 0.75 = 3 and alpha is 1 - 0.75 = 0.25. The
  // step track jumped to 90 at 0.5 s without passing through values between. At frame 57, 0.95 s,
  // the door is already inactive, yet its alpha still follows the clip.
  struct Pose {
    int frames;  // since the state started
    float x, y, rotation, alpha;
    const Sprite* sprite;
    bool door_active;
  } poses[] = {
      {0, 0, 0, 0, 1, shut, true},          {15, 0.5f, 1, 0, 0.75f, shut, true},
      {45, 1.5f, 3, 90, 0.25f, open, true}, {57, 1.9f, 3.8f, 90, 0.05f, open, false},
      {120, 2, 4, 90, 0, open, false},  // held at the end
  };
  int at = 0;
  for (const Pose& pose : poses) {
    // `frames` counts from the start, so only the difference is run and the poses must be listed
    // in rising order. The first runs no frame at all, so Play itself has to apply the opening
    // pose.
    rt_.Frames(pose.frames - at);
    at = pose.frames;
    SCOPED_TRACE("frame " + std::to_string(pose.frames));
    Vec3 p = oven_.transform().LocalPosition();
    EXPECT_NEAR(p.x, pose.x, 1e-4);
    EXPECT_NEAR(p.y, pose.y, 1e-4);
    EXPECT_FLOAT_EQ(p.z, 3) << "keys of two numbers leave z alone";
    EXPECT_FLOAT_EQ(oven_.transform().LocalRotation(), pose.rotation);
    EXPECT_NEAR(door_image_->Alpha(), pose.alpha, 1e-4);
    EXPECT_EQ(door_image_->GetSprite(), pose.sprite);
    EXPECT_EQ(door_.ActiveSelf(), pose.door_active);
  }
  EXPECT_TRUE(animator.IsFinished());
}

TEST_F(AnimatorTest, FinishedStateStopsWritingItsPose) {
  Animator& animator = AddAnimator(States(Slide(false, 0.5f)));
  animator.Play("slide");
  rt_.Run(1.5);
  // The clip ended at 1 s with x at 2. If the finished state still wrote its pose, the next frames
  // would bring x back from 7.
  oven_.transform().SetLocalPosition({7, 0, 0});  // a tween takes over
  rt_.Frames(3);
  EXPECT_FLOAT_EQ(X(), 7);
}

TEST_F(AnimatorTest, LoopingStateWraps) {
  Animator& animator = AddAnimator(States(Slide(true, 0.5f)));
  animator.Play("slide");
  // 75 frames are 1.25 s, which wraps to 0.25 s into the second pass, where x is 2 * 0.25 = 0.5.
  rt_.Frames(75);
  EXPECT_NEAR(X(), 0.5f, 1e-4);
  EXPECT_NEAR(animator.Time(), 0.25, 1e-6);
  EXPECT_FALSE(animator.IsFinished());
}

TEST_F(AnimatorTest, EventsFireOnceEachTimeTheClipPassesThem) {
  struct Case {
    bool loop;
    float length, event_time;
    double seconds;
    int pings;
  } cases[] = {
      {false, 1, 0.5f, 3, 1},         // a state that ends passes its events once
      {false, 1, 0, 0.5, 1},          // an event at the start fires too
      {false, 1, 1, 3, 1},            // and one at the very end
      {true, 1, 0.5f, 3.2, 3},        // again on every pass
      {true, 1, 0, 2.5, 3},           // 0, 1 and 2
      {true, 1, 1, 2.5, 2},           // 1 and 2
      {true, 0.01f, 0.005f, 1, 100},  // several passes a frame
  };
  for (const Case& c : cases) {
    // Each case gets a runtime of its own, so neither the clock nor the counter carries over from
    // the case before.
    TestRuntime rt;
    World& w = rt.world();
    w.types().Add<EventCounter>("EventCounter");
    Object& oven = w.CreateObject("Oven");
    EventCounter& counter = oven.AddComponent<EventCounter>();
    FakeFieldContext ctx(w, w.assets());
    Animator& animator = ctx.Add<Animator>(oven, States(Slide(c.loop, c.event_time, c.length)));
    animator.Play("slide");
    // Looping for 3.2 s passes an event at 0.5 at 0.5, 1.5 and 2.5, hence 3. A clip of 0.01 s goes
    // round more than once in a frame of 1/60 s, and each pass must still count: 100 in a second.
    rt.Run(c.seconds);
    EXPECT_EQ(counter.pings, c.pings) << (c.loop ? "looping" : "once") << ", event at "
                                      << c.event_time << ", after " << c.seconds << " s";
  }
}

TEST_F(AnimatorTest, EventsPassTheirArgument) {
  json clip = Slide(false, 0.2f);
  // The later event is listed first on purpose, so the order in which they fire cannot come from
  // the file.
  clip["events"] = json::parse(R"([{"time": 0.6, "operation": "Take", "arg": 2},
                                   {"time": 0.3, "operation": "Take", "arg": 1}])");
  Animator& animator = AddAnimator(States(clip));
  animator.Play("slide");
  rt_.Run(1);
  EXPECT_EQ(counter_->taken, (std::vector<int>{1, 2})) << "in order of time";
}

TEST_F(AnimatorTest, DisablingFreezesThePoseAndEnablingResumes) {
  Animator& animator = AddAnimator(States(Slide(false, 0.6f)));
  animator.Play("slide");
  rt_.Frames(15);
  animator.SetEnabled(false);
  // The two disabled seconds must not count towards the clip. It stands at 0.25 s, goes on to 0.5
  // s with the next 15 frames, and passes the event at 0.6 s only within the 10 after those.
  rt_.Run(2);
  EXPECT_NEAR(X(), 0.5f, 1e-4);
  EXPECT_EQ(counter_->pings, 0);
  animator.SetEnabled(true);
  rt_.Frames(15);
  EXPECT_NEAR(X(), 1.0f, 1e-4);
  EXPECT_EQ(counter_->pings, 0);
  rt_.Frames(10);
  EXPECT_EQ(counter_->pings, 1);
}

TEST_F(AnimatorTest, PlayRestartsTheStateFromItsFirstPose) {
  Animator& animator = AddAnimator(States(Slide(false, 0.5f)));
  animator.Play("slide");
  rt_.Run(0.75);
  // Playing the state that is already current starts it over, and x is 0 before another frame
  // runs. Each run of 0.75 s passes the event at 0.5 s, which makes two pings.
  animator.Play("slide");
  EXPECT_FLOAT_EQ(X(), 0);
  rt_.Run(0.75);
  EXPECT_EQ(counter_->pings, 2);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateLogsAndChangesNothing) {
  Animator& animator = AddAnimator(States(Slide(false, 0.5f)));
  animator.Play("slide");
  rt_.Frames(15);
  animator.Play("slid");
  ASSERT_EQ(logs_.size(), 1u);
  // The quotes are part of the search because the bare word is also the beginning of "slide",
  // which the message could mention for another reason.
  EXPECT_NE(logs_[0].find("\"slid\""), std::string::npos) << logs_[0];
  EXPECT_EQ(animator.Current()->name, "slide");
  // Thirty frames in all bring x to 1, so the failed call neither stopped the running clip nor
  // restarted it.
  rt_.Frames(15);
  EXPECT_NEAR(X(), 1.0f, 1e-4);
}

TEST_F(AnimatorTest, DefaultStatePlaysWhenEnabled) {
  Animator& animator =
      AddAnimator({{"states", json::array({Slide(false, 0.5f)})}, {"default_state", "slide"}});
  // The state is current as soon as the animator has been added, without a call to Play.
  ASSERT_NE(animator.Current(), nullptr);
  EXPECT_EQ(animator.Current()->name, "slide");
  rt_.Frames(30);
  EXPECT_NEAR(X(), 1.0f, 1e-4);
}

TEST_F(AnimatorTest, EveryProblemOfAStateIsReported) {
  // Reads the animator directly, as AddAnimator expects no problems. Each of the five tracks and
  // three events has one mistake of its own, such as a key at 0.2 after one at 0.5, or an event at
  // 2 s in a clip of one second.
  ctx_.Add<Animator>(oven_, json::parse(R"({"states": [{"name": "bad", "length": 1,
    "tracks": [
      {"path": "Nowhere", "property": "position", "keys": [[0, [0, 0]]]},
      {"property": "wobble", "keys": [[0, 1]]},
      {"property": "rotation", "keys": [[0.5, 0], [0.2, 1]]},
      {"path": "Door", "property": "color", "keys": [[0, "pink"]]},
      {"path": "Door", "property": "sprite", "keys": [[0, "door_ajar"]]}],
    "events": [
      {"time": 2, "operation": "Ping"},
      {"time": 0.5, "operation": "Pong"},
      {"time": 0.1, "target": "Door", "operation": "Ping"}]}]})"));
  const char* expected[] = {"Nowhere",   "wobble",  "order", "colour",
                            "door_ajar", "outside", "Pong",  "target"};
  // The equal count means that reading goes on after a problem and that none is reported twice;
  // the loop then looks for each without regard to order.
  ASSERT_EQ(ctx_.errors.size(), std::size(expected));
  for (const char* word : expected) {
    bool found = false;
    for (const std::string& e : ctx_.errors) found = found || e.find(word) != std::string::npos;
    EXPECT_TRUE(found) << "no problem mentions " << word;
  }
}

}  // namespace
}  // namespace engine
