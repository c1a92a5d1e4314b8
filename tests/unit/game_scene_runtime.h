#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/finger.h"
#include "app/target_resolver.h"
#include "platform/assets/assets.h"
#include "platform/audio/headless_audio.h"
#include "tests/unit/test_world.h"

namespace game::testing {

// A runtime over the game's own asset folder and scene list, as the player meets them: scenes
// load by name, taps go through the pointer, and the trace is kept with the game time of each
// event.
class GameSceneRuntime {
 public:
  static constexpr double kFrame = engine::testing::TestRuntime::kFrame;

  struct Event {
    double t;
    nlohmann::json fields;
    std::string name() const { return fields["event"].get<std::string>(); }
  };

  explicit GameSceneRuntime(std::uint64_t seed = 1234) {
    engine::RuntimeOptions options;
    options.assets = engine::Assets::Load(CAKEPARTY_ASSETS_DIR);
    auto audio = std::make_unique<engine::HeadlessAudio>();
    audio_ = audio.get();
    options.audio = std::move(audio);
    options.seed = seed;
    rt_ = std::make_unique<engine::testing::TestRuntime>(std::move(options));
    world().trace().Listen([this](const nlohmann::json& e) { events_.push_back({Now(), e}); });
    rt_->runtime().scenes().LoadSceneList(std::string(CAKEPARTY_ASSETS_DIR) + "/scenes");
    rt_->runtime().world().catalogue().Load(std::string(CAKEPARTY_ASSETS_DIR) + "/locale",
                                            engine::Catalogue::kEnglish);
    finger_ = std::make_unique<cakeparty::Finger>(runtime(), [this] {
      Frame();
      return true;
    });
  }

  engine::World& world() { return rt_->world(); }
  engine::Runtime& runtime() { return rt_->runtime(); }
  engine::HeadlessAudio& audio() { return *audio_; }
  double Now() { return rt_->Now(); }
  void Frame() { rt_->Frame(); }
  void Run(double seconds) { rt_->Run(seconds); }

  // Requests the scene and runs the frame in which it starts.
  void Load(const std::string& scene) {
    runtime().scenes().Load(scene);
    Frame();
  }
  void Load(int build_index) {
    runtime().scenes().Load(build_index);
    Frame();
  }

  // An object as a script names it ("#SelectCake(2)", "Cakes/Tile0", "@Order").
  engine::Object& Find(const std::string& target, bool active_only = true) {
    cakeparty::TargetLookup found = cakeparty::FindTarget(world(), target, active_only);
    if (!found.object) throw std::runtime_error(found.error);
    return *found.object;
  }
  template <class T>
  T& Get(const std::string& target) {
    return *Find(target, false).GetComponent<T>();
  }

  // The player's finger, one frame at a time.
  cakeparty::Finger& finger() { return *finger_; }
  // Presses on the target; the press is released, and a button clicks, in the next frame.
  void Tap(const std::string& target) { finger_->Tap(cakeparty::AimPoint(Find(target))); }

  void ClearEvents() { events_.clear(); }
  const std::vector<Event>& Events() const { return events_; }
  std::vector<Event> Events(const std::string& name) const {
    std::vector<Event> out;
    for (const Event& e : events_) {
      if (e.name() == name) out.push_back(e);
    }
    return out;
  }
  // The names of the sources that started, in order.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const Event& e : Events("sound")) out.push_back(e.fields["name"].get<std::string>());
    return out;
  }

 private:
  std::unique_ptr<engine::testing::TestRuntime> rt_;
  std::unique_ptr<cakeparty::Finger> finger_;
  engine::HeadlessAudio* audio_ = nullptr;
  std::vector<Event> events_;
};

}  // namespace game::testing
