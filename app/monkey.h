#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Assets;
class Button;
class Object;
class Runtime;
class TypeRegistry;
}  // namespace engine

namespace cakeparty {

class Finger;

struct MonkeyOptions {
  long events = 50000;
  std::uint64_t seed = 1;
  std::string first_scene;       // as --scene; build index 0 when empty
  double watchdog_seconds = 30;  // wall-clock seconds one event may take before it is a hang
};

// A seeded random player for the whole game, headless: it taps the buttons that take presses,
// drags and holds between the things that can be touched, taps anywhere, presses the back key
// and waits. When it has stayed long in one scene it checks that it is not stuck (some button
// still takes a press, or the back key leads to the main menu), then jumps to the scene it has
// played least, as --scene would start there; a game that quits starts again. It stops at the
// first fault: a scene that cannot be built, game time that stands still, an event that takes
// more than the watchdog's wall-clock seconds, or a stuck state; a crash or a sanitizer report
// ends the process. The same seed plays the same game.
class Monkey {
 public:
  Monkey(engine::TypeRegistry& types, const engine::Assets& assets, MonkeyOptions options,
         std::ostream& out);
  ~Monkey();
  // Plays, then prints the events, the scene visits and the fault if any; the exit code.
  int Run();

 private:
  struct SceneFigures {
    long visits = 0;    // every time the scene started
    long arrivals = 0;  // the starts the monkey played its way to, not jumped to
    long events = 0;
  };

  void NewLife();
  bool Frame();
  bool RunFor(double seconds);

  bool OneEvent();
  bool EventTapButton();
  bool EventTapAnywhere();
  bool EventDrag(bool hold);
  bool EventBack();

  bool CheckNotStuck();
  bool SomeButtonAnswers();
  bool Overplayed() const;
  long Played(const std::string& scene) const;
  void JumpToLeastPlayed();

  std::vector<engine::Ref<engine::Button>> Buttons() const;
  std::vector<engine::Ref<engine::Object>> Touchables() const;
  engine::Vec3 RandomPoint();
  double Uniform(double low, double high);
  bool Chance(double p);

  void OnTrace(const nlohmann::json& event);
  bool Fail(const std::string& what);
  void SetDoing(std::string what);
  void Watch();
  void PrintReport(double wall_seconds) const;

  engine::TypeRegistry& types_;
  const engine::Assets& assets_;
  MonkeyOptions options_;
  std::ostream& out_;
  std::mt19937_64 random_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<Finger> finger_;  // on runtime_

  std::string scene_;  // the running scene, "" before the first
  bool jumping_ = false;
  long events_ = 0;
  long events_here_ = 0;  // since the scene last changed
  long lives_ = 0, jumps_ = 0, stuck_checks_ = 0;
  double game_seconds_ = 0;  // over every life
  double last_now_ = -1;
  int still_frames_ = 0;
  std::map<std::string, SceneFigures> scenes_;
  std::map<std::string, long> logs_;
  std::vector<nlohmann::json> recent_;  // the last trace events, for a fault's report
  std::string failure_;

  // The watchdog thread reads these.
  std::atomic<std::uint64_t> frames_{0};
  std::atomic<bool> done_{false};
  std::mutex doing_mutex_;
  std::string doing_;
};

}  // namespace cakeparty
