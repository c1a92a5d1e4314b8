/*
 * Tests the game's sound manager: operations that play a random entry of a list, the single live
 * instance, muting of the music, and music that carries on from scene to scene. The earlier tests
 * describe a manager and its children in JSON and have the fixture build them into a runtime; the
 * later ones load the game's own scenes. Results are read from recorded events, from the
 * components' state or from the voices on the audio device. SoundManager::instance changes with
 * the scene, so tests fetch it again after a Load.
 */
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/flow/catalogue.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using nlohmann::json;
using testing::GameSceneRuntime;

// Sounds() reports the object's name while a sound event's clip field holds the clip, so tests can
// tell apart sources that share a clip.
json Source(const std::string& name, const std::string& clip, bool loop = false) {
  return {{"name", name},
          {"components", {{{"type", "AudioSource"}, {"clip", clip}, {"loop", loop}}}}};
}

// It does not play on start or loop, so IsPlaying turns true only when something starts it. With a
// rate of 0 its particles come from the one burst of five.
json Burst(const std::string& name) {
  return {{"name", name},
          {"components",
           {{{"type", "ParticleEffect"},
             {"play_on_start", false},
             {"loop", false},
             {"duration", 0.2},
             {"rate", 0},
             {"bursts", {{{"time", 0}, {"count", 5}}}}}}}};
}

// A sound manager object named `name` whose children are `children` and whose fields are
// `fields` (paths relative to the scene root, so they start with `name`).
json Manager(const std::string& name, json fields, json children) {
  // fields is a copy, so the caller's object does not gain the type.
  fields["type"] = "SoundManager";
  return {{"name", name}, {"components", {fields}}, {"children", children}};
}

class SoundManagerTest : public ::testing::Test {
 protected:
  // Builds a scene holding just this manager, runs one frame and returns the component. The
  // manager has to survive that frame, because the lookup is dereferenced without a check.
  SoundManager& Build(const json& manager) {
    engine::SceneBuildResult built = engine::BuildScene(rt_.world(), rt_.world().assets(),
                                                        json{{"objects", {manager}}}, "fixture");
    EXPECT_TRUE(built.ok()) << (built.problems.empty() ? "" : built.problems[0]);
    rt_.Frame();
    return *rt_.world().Find(manager["name"].get<std::string>())->GetComponent<SoundManager>();
  }

  engine::ParticleEffect& Effect(const std::string& path) {
    return *rt_.world().Find(path)->GetComponent<engine::ParticleEffect>();
  }

  GameSceneRuntime rt_;
};

// Every list operation, with the list it picks from.
struct ListCase {
  // Both are strings, the operation for CallOperation and the list for the JSON field, so that one
  // loop can cover every pair.
  const char* operation;
  const char* list;
};
// PlayAppreciationSound is not in this table because it draws on several lists at once; it has its
// own test below.
constexpr ListCase kSoundLists[] = {
    {"PlayClickSound", "list_click_sounds"},           {"PlayApplySound", "list_apply_sounds"},
    {"PlayGameCompletionSound", "list_game_complete"}, {"PlayPickupSound", "list_pickup_sounds"},
    {"PlayEnterSound", "list_enter_sounds"},           {"PlayWrongDragSound", "wrong_drag_sound"},
    {"PlayParticleSound", "list_particle_sounds"},
};
constexpr ListCase kEffectLists[] = {
    {"PlayConfeti_Par", "confeti"},
    {"PlayFireworkds_Par", "fireworks"},
    {"PlayCoins_Par", "coins_cash"},
};

TEST_F(SoundManagerTest, OneEntryListsAlwaysPlayThatEntry) {
  json fields = json::object();
  json children = json::array();
  for (const ListCase& c : kSoundLists) {
    // Each list gets a source named after it, so an operation that reads the wrong list shows up
    // by name.
    children.push_back(Source(std::string("Only_") + c.list, "pop"));
    fields[c.list] = {std::string("Sounds/Only_") + c.list};
  }
  SoundManager& manager = Build(Manager("Sounds", fields, children));

  for (const ListCase& c : kSoundLists) {
    // Drops the sounds of the operation before, so that exactly twenty are expected.
    rt_.ClearEvents();
    for (int i = 0; i < 20; ++i) manager.CallOperation(c.operation);
    EXPECT_EQ(rt_.Sounds(), std::vector<std::string>(20, std::string("Only_") + c.list))
        << c.operation;
  }
}

TEST_F(SoundManagerTest, OneEntryEffectListsAlwaysStartThatEffect) {
  json fields = json::object();
  json children = json::array();
  for (const ListCase& c : kEffectLists) {
    children.push_back(Burst(std::string("Only_") + c.list));
    fields[c.list] = {std::string("Effects/Only_") + c.list};
  }
  SoundManager& manager = Build(Manager("Effects", fields, children));

  for (const ListCase& c : kEffectLists) {
    manager.CallOperation(c.operation);
    for (const ListCase& other : kEffectLists) {
      engine::ParticleEffect& effect = Effect(std::string("Effects/Only_") + other.list);
      // Both loops walk the same array by reference, so equal addresses mean the same row: the
      // effect of the called operation must play and the other two must not.
      EXPECT_EQ(effect.IsPlaying(), &other == &c) << c.operation << " and " << other.list;
      // Without this the effect would still be playing when the next operation is checked.
      effect.Stop();
    }
  }
}

TEST_F(SoundManagerTest, PicksReachEveryEntryOfALongerList) {
  SoundManager& manager =
      Build(Manager("Sounds", {{"list_click_sounds", {"Sounds/A", "Sounds/B", "Sounds/C"}}},
                    {Source("A", "click_1"), Source("B", "click_2"), Source("C", "pop")}));
  std::map<std::string, int> counts;
  // With 300 fair picks from three entries each count averages 100 with a standard deviation of
  // about 8, so the limit of 60 lies nearly five deviations down and chance alone hardly ever
  // fails the test.
  for (int i = 0; i < 300; ++i) manager.PlayClickSound();
  for (const std::string& name : rt_.Sounds()) ++counts[name];
  // Three names means that every entry was picked at least once and nothing else was heard.
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [name, count] : counts) {
    EXPECT_GT(count, 60) << name;  // about 100 each; a biased or off-by-one pick falls short
  }
}

TEST_F(SoundManagerTest, EmptyListsDoNothing) {
  // The child is in no list, so it must stay silent even though it could be played.
  SoundManager& manager = Build(Manager("Sounds", json::object(), {Source("Idle", "pop")}));
  for (const char* operation :
       {"PlayClickSound", "PlayAppreciationSound", "PlayApplySound", "PlayGameCompletionSound",
        "PlayPickupSound", "PlayEnterSound", "PlayWrongDragSound", "PlayParticleSound",
        "PlayConfeti_Par", "PlayFireworkds_Par", "PlayCoins_Par", "StopAll_LoopingSounds"}) {
    // A true result shows that the operation is known by that name, even when it has nothing to
    // play.
    EXPECT_TRUE(manager.CallOperation(operation)) << operation;
  }
  rt_.Frame();
  EXPECT_TRUE(rt_.Events("sound").empty());
  // An empty list is a normal state and must not be reported in the log either.
  EXPECT_TRUE(rt_.Events("log").empty());
}

TEST_F(SoundManagerTest, AppreciationGivesPraiseBurstSoundAndConfettiAtOnce) {
  SoundManager& manager =
      Build(Manager("Sounds",
                    {{"list_appreciation_sounds", {"Sounds/Cheer"}},
                     {"list_particle_sounds", {"Sounds/Sparkle"}},
                     {"confeti", {"Sounds/Confetti"}}},
                    {Source("Cheer", "cheer_1"), Source("Sparkle", "sparkle"), Burst("Confetti")}));
  rt_.ClearEvents();
  manager.PlayAppreciationSound();
  // The order counts: the praise is played before the burst sound.
  EXPECT_EQ(rt_.Sounds(), (std::vector<std::string>{"Cheer", "Sparkle"}));
  EXPECT_TRUE(Effect("Sounds/Confetti").IsPlaying());
}

TEST_F(SoundManagerTest, StopAllLoopingSoundsStopsOnlyItsList) {
  SoundManager& manager =
      Build(Manager("Sounds",
                    {{"beaterSound", "Sounds/Beater"},
                     {"bgSound1", "Sounds/Music"},
                     {"all_stoppable_sounds", {"Sounds/Beater", "Sounds/Hum"}}},
                    {Source("Beater", "beater", true), Source("Hum", "oven_hum", true),
                     Source("Music", "tune_menu", true)}));
  // All three are started by hand, so that a source found silent later must have been stopped.
  for (const char* name : {"Sounds/Beater", "Sounds/Hum", "Sounds/Music"}) {
    rt_.world().Find(name)->GetComponent<engine::AudioSource>()->Play();
  }
  manager.StopAll_LoopingSounds();
  // The beater is stopped because all_stoppable_sounds names it too. The music also loops and is
  // also a field of the manager, but it is not in that list and plays on.
  EXPECT_FALSE(manager.beaterSound->IsPlaying());
  EXPECT_FALSE(rt_.world().Find("Sounds/Hum")->GetComponent<engine::AudioSource>()->IsPlaying());
  EXPECT_TRUE(manager.bgSound1->IsPlaying());
}

TEST_F(SoundManagerTest, SecondManagerInALiveSceneDestroysItsOwnObject) {
  SoundManager& first = Build(
      Manager("First", {{"list_click_sounds", {"First/Click"}}}, {Source("Click", "click_1")}));
  ASSERT_EQ(SoundManager::instance.get(), &first);

  // Build cannot be used here: it dereferences the manager it looks up after the frame, and by
  // then this one is gone.
  engine::BuildScene(rt_.world(), rt_.world().assets(),
                     json{{"objects",
                           {Manager("Second", {{"list_click_sounds", {"Second/Click"}}},
                                    {Source("Click", "click_2")})}}},
                     "second");
  rt_.Frame();
  EXPECT_EQ(rt_.world().Find("Second"), nullptr);
  EXPECT_EQ(SoundManager::instance.get(), &first);
  rt_.ClearEvents();
  // The clip tells which manager answered: click_1 belongs to the first, click_2 to the second.
  SoundManager::instance->PlayClickSound();
  EXPECT_EQ(rt_.Events("sound").at(0).fields["clip"], "click_1");
}

TEST_F(SoundManagerTest, NextScenesManagerTakesOverAtASceneLoad) {
  rt_.Load(scenes::kMainMenu);
  // A Ref tests false once its target is destroyed, which is checked after the next load; a plain
  // reference would dangle there.
  engine::Ref<SoundManager> menu = SoundManager::instance;
  ASSERT_TRUE(menu);
  EXPECT_EQ(&menu->object(), rt_.world().Find("SoundManager"));

  rt_.Load(scenes::kOrder);
  EXPECT_FALSE(menu);  // destroyed with its scene
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_EQ(&SoundManager::instance->object(), rt_.world().Find("SoundManager"));
}

TEST_F(SoundManagerTest, MusicSwitchMutesAndRestoresTheThreeBackgroundSources) {
  rt_.Load(scenes::kMainMenu);
  SoundManager& manager = *SoundManager::instance;
  // The switch goes off before the sources are played, so the loop below also shows that Play does
  // not lift the mute.
  manager.MUSIC_OFF();
  for (auto* music : {&manager.bgSound1, &manager.bgsound2, &manager.bgsound3}) {
    (*music)->Play();
    EXPECT_TRUE((*music)->Mute()) << (*music)->object().Name();
  }
  // Muted music keeps its voice on the device at volume 0, so silence is checked by volume and not
  // by an empty list.
  for (const auto& heard : rt_.audio().Playing()) {
    EXPECT_EQ(heard.volume, 0) << heard.sound << " is heard while the music is off";
  }
  manager.list_click_sounds[0]->Play();
  EXPECT_FALSE(manager.list_click_sounds[0]->Mute()) << "clicks are not music";

  manager.MUSIC_ON();
  for (auto* music : {&manager.bgSound1, &manager.bgsound2, &manager.bgsound3}) {
    EXPECT_FALSE((*music)->Mute());
  }
  // The voice started while muted becomes audible again without another Play.
  EXPECT_GT(rt_.audio().Playing("tune_menu").at(0).volume, 0);
}

TEST_F(SoundManagerTest, StoredMusicOffHoldsInEverySceneThatPlaysMusic) {
  // The stored value 1 means music off and 0 means on. It is set before the loads because each
  // scene's new manager has to pick it up.
  rt_.world().prefs().SetInt(prefs::kMusicValue, 1);
  for (const char* scene : {scenes::kMainMenu, scenes::kOrder, scenes::kCakeSelection}) {
    rt_.Load(scene);
    // Being muted does not keep the music from starting: it plays unheard, so it can be turned up
    // later.
    ASSERT_TRUE(SoundManager::instance->bgSound1->IsPlaying()) << scene << " starts its music";
    EXPECT_TRUE(SoundManager::instance->bgSound1->Mute()) << scene;
    EXPECT_EQ(rt_.audio().Playing("tune_menu").at(0).volume, 0) << scene;
  }
  // The stored value is changed back directly, without MUSIC_ON, and takes effect with the next
  // load.
  rt_.world().prefs().SetInt(prefs::kMusicValue, 0);
  rt_.Load(scenes::kMainMenu);
  EXPECT_GT(rt_.audio().Playing("tune_menu").at(0).volume, 0);
}

// The one voice of `clip` that sounds now; 0 if none or several.
engine::AudioDevice::Voice OnlyVoiceOf(GameSceneRuntime& rt, const std::string& clip) {
  const auto playing = rt.audio().Playing(clip);
  // Since 0 stands for both none and several, a test that compares voices has to rule out 0 as
  // well.
  return playing.size() == 1 ? playing[0].voice : 0;
}

TEST_F(SoundManagerTest, TheMenuMusicCarriesOnThroughTheScenesThatShareIt) {
  rt_.Load(scenes::kMainMenu);
  const engine::AudioDevice::Voice music = OnlyVoiceOf(rt_, "tune_menu");
  ASSERT_NE(music, 0);
  // Drops the main menu's own start, so that only the two loads below are counted.
  rt_.ClearEvents();
  for (const char* scene : {scenes::kOrder, scenes::kCakeSelection}) {
    rt_.Load(scene);
    EXPECT_EQ(OnlyVoiceOf(rt_, "tune_menu"), music) << scene << ": the same voice, not a restart";
    EXPECT_TRUE(SoundManager::instance->bgSound1->IsPlaying()) << scene;
    rt_.Run(0.5);
  }
  int music_plays = 0;
  // Each comparison adds 0 or 1. The two events come from the two scenes, although the voice
  // itself was never restarted.
  for (const auto& event : rt_.Events("sound")) music_plays += event.fields["clip"] == "tune_menu";
  EXPECT_EQ(music_plays, 2) << "each scene still tells the trace its music started";
}

TEST_F(SoundManagerTest, ADifferentTuneInTheNextSceneStartsAfreshAndTheOldOneEnds) {
  rt_.Load(scenes::kCakeSelection);
  ASSERT_NE(OnlyVoiceOf(rt_, "tune_menu"), 0);
  rt_.Load(scenes::kIngredientsMixing);
  EXPECT_TRUE(rt_.audio().Playing("tune_menu").empty()) << "the menu music ends with its scene";
  EXPECT_NE(OnlyVoiceOf(rt_, "tune_kitchen"), 0);
  const engine::AudioDevice::Voice first = OnlyVoiceOf(rt_, "tune_kitchen");

  // Within a scene a Play still starts the tune from the top: only a scene change carries it on.
  SoundManager::instance->bgsound2->Play();
  // A voice other than 0 also shows that the replayed tune took the place of the first one, since
  // two voices at once would give 0.
  const engine::AudioDevice::Voice kitchen = OnlyVoiceOf(rt_, "tune_kitchen");
  EXPECT_NE(kitchen, first);
  // The check above would pass for 0 too, so this one makes sure that something is playing.
  EXPECT_NE(kitchen, 0);
  rt_.Load(scenes::kCakeBaking);
  EXPECT_EQ(OnlyVoiceOf(rt_, "tune_kitchen"), kitchen) << "kitchen music carries on too";
}

TEST_F(SoundManagerTest, AStoppedLoopIsNotCarriedOn) {
  rt_.Load(scenes::kMainMenu);
  const engine::AudioDevice::Voice music = OnlyVoiceOf(rt_, "tune_menu");
  // The stop comes before the load, so the next scene has no running voice to take over and must
  // start a new one.
  SoundManager::instance->bgSound1->Stop();
  rt_.Load(scenes::kOrder);
  const engine::AudioDevice::Voice again = OnlyVoiceOf(rt_, "tune_menu");
  EXPECT_NE(again, 0);
  EXPECT_NE(again, music) << "music that was stopped starts from the top";
}

}  // namespace
}  // namespace game
