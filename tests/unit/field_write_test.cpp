/*
 * Checks that a component field read from scene-file JSON writes back as JSON in its scene-file
 * form, and that a field marked as state can be written but not set by a scene. The fixture builds
 * a small world with the sprite, sound and objects that the tested values name, then reads through
 * a context that collects problems, so a test can count them afterwards. The last test goes
 * through BuildScene instead, to hold the wording that a scene's author sees.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::FakeFieldContext;
using testing::TestRuntime;

class FieldWriteTest : public ::testing::Test {
 protected:
  FieldWriteTest() {
    world().assets().AddSprite({"plate", 216, 54, "<svg/>", "plate.svg"});
    world().assets().AddSound({"ding", json::object(), "ding.json"});
    // Bar carries both an Image and a Text, so that the one path "Canvas/Bar" resolves for
    // Splash.fillbar as well as for a Button's SetText target.
    Object& canvas = world().CreateObject("Canvas");
    Object& bar = world().CreateObject("Bar", &canvas);
    bar.AddComponent<Image>();
    bar.AddComponent<Text>();
  }

  World& world() { return rt_.world(); }

  // Reads `value` into a fresh component of `type` and writes the field back.
  json RoundTrip(const std::string& type, const std::string& field, const json& value) {
    const TypeInfo* info = rt_.runtime().world().types().Find(type);
    EXPECT_NE(info, nullptr) << type;
    // Holders stay in the world after the call, so the newest one is the last child of Canvas; the
    // destroyed-reference test finds its component that way.
    Object& holder = world().CreateObject("Holder", world().Find("Canvas"));
    // The type is known only by name here, so FakeFieldContext::Add can't be used; its order is
    // repeated by hand, with the fields set while the lifecycle is suspended.
    world().SuspendLifecycle();
    Component& component = info->create(holder);
    ctx_.ReadFields(component, json{{field, value}});
    world().ResumeLifecycle();
    const FieldInfo* written = info->FindField(field);
    EXPECT_NE(written, nullptr) << type << "." << field;
    return written->write(component);
  }

  // Must come before ctx_: members are initialised in order of declaration, and ctx_ takes its
  // world and assets through rt_. It keeps references, so it also sees the assets that the
  // constructor body adds later.
  TestRuntime rt_;
  FakeFieldContext ctx_{world(), world().assets()};
};

TEST_F(FieldWriteTest, EveryValueWritesBackInItsSceneFileForm) {
  // Some forms change on the way. Colours come back as eight hex digits: 0.5 * 255 = 127.5 rounds
  // to 128, which is 80, and 0.25 gives 64, which is 40. A two-number tween end gains a zero z.
  // Animator states come back with their defaults filled in and a length of 0.5, the time of the
  // last key.
  struct Case {
    const char* type;
    const char* field;
    const char* value;    // as a scene file holds it
    const char* written;  // as write gives it back
  } cases[] = {
      {"Image", "color", R"("#ff8fb1")", R"("#FF8FB1FF")"},
      {"Image", "color", "[1, 0.5, 0, 0.25]", R"("#FF800040")"},
      {"Image", "fill_amount", "0.3", "0.3"},
      {"Image", "fill_method", R"("radial")", R"("radial")"},
      {"Image", "size", "[1.5, 2]", "[1.5, 2]"},
      {"Image", "sprite", R"("plate")", R"("plate")"},
      {"Image", "sprite", "null", "null"},
      {"Image", "raycast_target", "false", "false"},
      {"Text", "text", R"("Hi")", R"("Hi")"},
      {"AudioSource", "clip", R"("ding")", R"("ding")"},
      {"AudioSource", "volume", "0.7", "0.7"},
      {"BoxCollider", "offset", "[0.1, -2]", "[0.1, -2]"},
      {"TweenAnimation", "end", "[1.2, 1.2]", "[1.2, 1.2, 0]"},
      {"TweenAnimation", "ease", R"("out_back")", R"("out_back")"},
      {"TweenAnimation", "loops", "-1", "-1"},
      {"ParticleEffect", "lifetime", "[0.5, 1]", "[0.5, 1]"},
      {"ParticleEffect", "lifetime", "2", "2"},
      {"ParticleEffect", "bursts", R"([{"time": 0.1, "count": 5}])",
       R"([{"time": 0.1, "count": 5}])"},
      {"Splash", "fillbar", R"("Canvas/Bar")", R"("Canvas/Bar")"},
      {"Button", "on_click", R"([{"target": "Canvas/Bar", "operation": "SetText", "arg": "go"}])",
       R"([{"target": "Canvas/Bar", "operation": "SetText", "arg": "go"}])"},
      {"Animator", "states",
       R"([{"name": "pop", "loop": true, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1.2]]},
            {"property": "color", "keys": [[0, "#ffffff"]]}]}])",
       R"([{"name": "pop", "length": 0.5, "loop": true, "events": [],
            "tracks": [{"path": "", "property": "scale", "interpolation": "linear",
                        "keys": [[0, 1], [0.5, 1.2]]},
                       {"path": "", "property": "color", "interpolation": "linear",
                        "keys": [[0, "#FFFFFFFF"]]}]}])"},
  };
  for (const Case& c : cases) {
    json written = RoundTrip(c.type, c.field, json::parse(c.value));
    EXPECT_EQ(written, json::parse(c.written)) << c.type << "." << c.field << " = " << c.value;
    // Comparing json values treats 2 and 2.0 as equal, but they print differently, so the text is
    // compared as well.
    EXPECT_EQ(written.dump(), json::parse(c.written).dump()) << "floats print cleanly";
  }
  // One context serves all the cases, so this covers every read above. The message is evaluated
  // only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(ctx_.errors.empty()) << ctx_.errors.front();
}

TEST_F(FieldWriteTest, AReferenceToSomethingDestroyedWritesNull) {
  json before = RoundTrip("Splash", "fillbar", "Canvas/Bar");
  EXPECT_EQ(before, "Canvas/Bar");
  // Canvas holds Bar and then the Holder that RoundTrip has just made, whose only component is the
  // Splash.
  Component& splash = *world().Find("Canvas")->Children().back()->Components().front();
  world().Destroy(*world().Find("Canvas/Bar"));
  // No frame runs after Destroy, so the write has to give null at once.
  EXPECT_EQ(splash.type()->FindField("fillbar")->write(splash), nullptr);
}

TEST_F(FieldWriteTest, StateIsWrittenButNeverRead) {
  const TypeInfo* source = world().types().Find("AudioSource");
  const FieldInfo* playing = source->FindField("playing");
  ASSERT_NE(playing, nullptr);
  EXPECT_TRUE(playing->state);
  EXPECT_FALSE(source->FindField("volume")->state);
  Object& holder = world().CreateObject("Radio");
  ctx_.Add<AudioSource>(holder, json{{"clip", "ding"}, {"playing", true}});
  // A single problem also shows that the read returned true after reporting: had it returned
  // false, ReadFields would have added an "expected" line.
  ASSERT_EQ(ctx_.errors.size(), 1u);
  EXPECT_EQ(ctx_.errors[0], "is state, not a scene field");
  EXPECT_EQ(playing->write(*holder.Components().front()), false);
}

TEST_F(FieldWriteTest, ASceneFileThatSetsStateIsRefused) {
  SceneBuildResult built = BuildScene(world(), world().assets(), json::parse(R"({"objects": [
      {"name": "Radio", "components": [{"type": "AudioSource", "clip": "ding", "playing": true}]}
    ]})"),
                                      "Radio.json");
  // The loader puts the file, object, component and field before the same message that the codec
  // reports bare in the test above.
  ASSERT_EQ(built.problems.size(), 1u);
  EXPECT_EQ(built.problems[0],
            "Radio.json: Radio: AudioSource.playing: is state, not a scene field");
}

}  // namespace
}  // namespace engine
