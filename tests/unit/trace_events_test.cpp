/*
 * Checks the JSON events that sounds and particle effects send to a world's trace, and the text an
 * event becomes when printed. The fixture listens to the trace and keeps the events in a vector.
 * Tests build components from JSON fields, start or stop them, and then pick the events out by
 * name. The last test needs no world: it passes events through PrintOrder and then TraceLine and
 * compares the resulting line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/trace_line.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_effect.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::FakeFieldContext;
using testing::TestRuntime;

class TraceEventsTest : public ::testing::Test {
 protected:
  TraceEventsTest() {
    // The sources below name "tune" as their clip, so it is registered before a test can add one.
    world().assets().AddSound({"tune", json::object(), "tune.json"});
    world().trace().Listen([this](const json& e) { events_.push_back(e); });
  }

  World& world() { return rt_.world(); }

  // Puts the component on a new object, even when the name was used before. A field error is
  // recorded as a test failure, but the component is still returned and the test goes on.
  template <class T>
  T& Add(const std::string& name, const char* fields) {
    T& component = ctx_.Add<T>(world().CreateObject(name), json::parse(fields));
    EXPECT_TRUE(ctx_.errors.empty()) << ctx_.errors.front();
    return component;
  }

  // Returns copies in the order they arrived, or an empty vector. An event must have an "event"
  // key, because [] on a const json does not add a missing one.
  std::vector<json> Events(const std::string& name) const {
    std::vector<json> found;
    for (const json& e : events_) {
      if (e["event"] == name) found.push_back(e);
    }
    return found;
  }

  TestRuntime rt_;
  FakeFieldContext ctx_{world(), world().assets()};
  std::vector<json> events_;
};

TEST_F(TraceEventsTest, ASoundTellsTheVolumeHeardAndWhetherItIsMuted) {
  struct Case {
    const char* fields;
    float listener;
    double volume;
    bool mute;
  } cases[] = {
      {R"({"clip": "tune"})", 1, 1, false},
      {R"({"clip": "tune", "volume": 0.3})", 1, 0.3, false},
      {R"({"clip": "tune", "volume": 0.5})", 0, 0, false},
      {R"({"clip": "tune", "volume": 0.5, "mute": true})", 1, 0, true},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so events of the previous case would break the count of one
    // below.
    events_.clear();
    world().audio().SetListenerVolume(c.listener);
    Add<AudioSource>("Radio", c.fields).Play();
    ASSERT_EQ(Events("sound").size(), 1u) << c.fields;
    json sound = Events("sound")[0];
    EXPECT_EQ(sound["name"], "Radio");
    EXPECT_EQ(sound["clip"], "tune");
    // Compared exactly with a double: a 0.3f merely widened to double would be about 0.30000001
    // and fail.
    EXPECT_EQ(sound["volume"], c.volume) << c.fields;
    EXPECT_EQ(sound["mute"], c.mute) << c.fields;
  }
}

TEST_F(TraceEventsTest, SoundStopIsToldOnlyForASourceThatWasPlaying) {
  AudioSource& source = Add<AudioSource>("Radio", R"({"clip": "tune", "loop": true})");
  source.Stop();
  EXPECT_TRUE(Events("sound_stop").empty()) << "it never played";
  source.Play();
  source.Play();
  EXPECT_TRUE(Events("sound_stop").empty()) << "a restart is no stop";
  source.Stop();
  source.Stop();
  ASSERT_EQ(Events("sound_stop").size(), 1u);
  // The whole object is compared, so an extra field in the event fails too.
  EXPECT_EQ(Events("sound_stop")[0], json::parse(R"({"event": "sound_stop", "name": "Radio",
                                                     "clip": "tune"})"));
  source.Play();
  source.object().SetActive(false);
  EXPECT_EQ(Events("sound_stop").size(), 2u) << "hiding its object stops it too";
}

TEST_F(TraceEventsTest, AParticleEffectThatStartsPlayingIsTold) {
  ParticleEffect& confetti = Add<ParticleEffect>("Confetti", R"({"play_on_start": false})");
  EXPECT_TRUE(Events("particles").empty());
  confetti.Play();
  ASSERT_EQ(Events("particles").size(), 1u);
  EXPECT_EQ(Events("particles")[0]["name"], "Confetti");
  // Told as soon as the component is added, since no frame runs before the check.
  Add<ParticleEffect>("Sparks", R"({"play_on_start": true})");
  ASSERT_EQ(Events("particles").size(), 2u);
  EXPECT_EQ(Events("particles")[1]["name"], "Sparks");
}

TEST(TraceLineTest, FieldsPrintInOrderWithCleanNumbers) {
  struct Case {
    json event;
    const char* line;
  } cases[] = {
      {{{"event", "sound"}, {"name", "Radio"}, {"clip", "tune"}, {"volume", 0.3f}, {"mute", false}},
       R"({"t":1.50,"event":"sound","clip":"tune","name":"Radio","volume":0.3,"mute":false})"},
      {{{"event", "scene"}, {"name", "Order"}, {"index", 3}},
       R"({"t":1.50,"event":"scene","index":3,"name":"Order"})"},
      {{{"event", "log"}, {"line", "x"}, {"values", {1.0f, 0.1f, 1.0 / 3, -0.0f}}},
       R"({"t":1.50,"event":"log","line":"x","values":[1,0.1,0.3333333333333333,0]})"},
      // Bytes that are not UTF-8 (a broken file quoted, a folder's name) print as U+FFFD, in
      // the event's name, a key, a value and a value inside a value.
      {{{"event", "lo\xffg"},
        {"line",
         "a\xff\xfe"
         "b \xc3\xa9"},
        {"k\xe2\x82", {"\xed\xa0\x80"}}},
       "{\"t\":1.50,\"event\":\"lo\uFFFDg\",\"k\uFFFD\":[\"\uFFFD\uFFFD\uFFFD\"],"
       "\"line\":\"a\uFFFD\uFFFDb \u00e9\"}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cakeparty::TraceLine(1.5, cakeparty::PrintOrder(c.event)), c.line);
  }
}

}  // namespace
}  // namespace engine
