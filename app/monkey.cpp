#include "app/monkey.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <thread>

#include "app/finger.h"
#include "app/target_resolver.h"
#include "game/drag/tap_to_place.h"
#include "platform/assets/assets.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"

namespace cakeparty {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// After this many events in one scene the monkey checks it is not stuck and moves on.
constexpr long kStayEvents = 250;
// Now and then it moves on sooner, so that no scene is only ever seen from its start.
constexpr double kJumpChance = 1.0 / 600;
// A scene played far more than the others is left on arrival, or after this many events in it.
constexpr long kMinEventsBeforeMovingOn = 20;
constexpr long kEventsPerVisit = 10;
constexpr int kStillFramesAllowed = 10;
constexpr int kBackPresses = 4;
constexpr std::size_t kButtonsTried = 12;
constexpr std::size_t kRecentEvents = 12;
constexpr const char* kMainMenu = "MainMenu";
// A hold reaches its goal quickly and rubs wider than a script's, to stir up more.
constexpr double kHoldApproach = 0.3;
constexpr float kHoldRadius = 0.2f;

// A long run cut short with Ctrl-C or a kill still reports what it played.
std::atomic<bool> g_stop_asked{false};
extern "C" void AskToStop(int) { g_stop_asked = true; }

std::string Describe(const nlohmann::json& event) {
  // Scripts and scenes may carry any bytes; a report must not stop on them.
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Monkey::Monkey(engine::TypeRegistry& types, const engine::Assets& assets, MonkeyOptions options,
               std::ostream& out)
    : types_(types),
      assets_(assets),
      options_(std::move(options)),
      out_(out),
      random_(options_.seed) {}

Monkey::~Monkey() = default;

void Monkey::NewLife() {
  if (runtime_) game_seconds_ += runtime_->world().clock().Now();
  finger_.reset();
  runtime_.reset();
  engine::RuntimeOptions options;
  options.assets = std::make_unique<engine::Assets>(assets_);
  options.seed = options_.seed + static_cast<std::uint64_t>(lives_);
  options.first_scene = options_.first_scene;
  runtime_ = std::make_unique<engine::Runtime>(types_, std::move(options));
  finger_ = std::make_unique<Finger>(*runtime_, [this] { return Frame(); });
  runtime_->trace().Listen([this](const nlohmann::json& event) { OnTrace(event); });
  ++lives_;
  last_now_ = -1;
  scene_.clear();
  std::vector<std::string> problems = runtime_->Boot();
  for (const std::string& p : problems) Fail("the game to boot, found: " + p);
  jumping_ = true;  // a start, not a scene played to
  if (problems.empty() && !runtime_->Frame(0)) Fail("the first scene to be built");
  jumping_ = false;
}

void Monkey::OnTrace(const nlohmann::json& event) {
  const std::string name = event.value("event", "");
  if (name == "scene") {
    scene_ = event.value("name", "");
    SceneFigures& figures = scenes_[scene_];
    ++figures.visits;
    if (!jumping_) ++figures.arrivals;
    events_here_ = 0;
  } else if (name == "log") {
    // The distinct lines, not every repeat of them.
    if (logs_.size() < 64 || logs_.count(event.value("line", ""))) ++logs_[event.value("line", "")];
  }
  if (name == "sound") return;  // too many to tell a fault by
  recent_.push_back(event);
  if (recent_.size() > kRecentEvents) recent_.erase(recent_.begin());
}

bool Monkey::Fail(const std::string& what) {
  if (failure_.empty()) failure_ = what;
  return false;
}

void Monkey::SetDoing(std::string what) {
  std::lock_guard<std::mutex> lock(doing_mutex_);
  doing_ = std::move(what);
}

bool Monkey::Frame() {
  if (!runtime_->Frame(kFrame)) {
    return Fail("scene \"" + scene_ + "\" to be built, found problems in its file");
  }
  ++frames_;
  const double now = runtime_->world().clock().Now();
  still_frames_ = now > last_now_ ? 0 : still_frames_ + 1;
  last_now_ = now;
  if (still_frames_ > kStillFramesAllowed) {
    return Fail("game time to advance, found it standing at " + std::to_string(now) + " s");
  }
  return true;
}

bool Monkey::RunFor(double seconds) {
  const double end = runtime_->world().clock().Now() + seconds;
  while (runtime_->world().clock().Now() + engine::kTimeEpsilon < end) {
    if (runtime_->app().QuitRequested()) return true;
    if (!Frame()) return false;
  }
  return true;
}

std::vector<engine::Ref<engine::Button>> Monkey::Buttons() const {
  std::vector<engine::Ref<engine::Button>> found;
  runtime_->world().ForEachObject([&](engine::Object& o) {
    auto* button = o.GetComponent<engine::Button>();
    if (button && button->AcceptsPress()) found.emplace_back(button);
  });
  return found;
}

// What a finger can grab or drop onto: the buttons and the active colliders.
std::vector<engine::Ref<engine::Object>> Monkey::Touchables() const {
  std::vector<engine::Ref<engine::Object>> found;
  runtime_->world().ForEachObject([&](engine::Object& o) {
    if (!o.ActiveInHierarchy()) return;
    auto* collider = o.GetComponent<engine::BoxCollider>();
    auto* button = o.GetComponent<engine::Button>();
    if ((collider && collider->IsActiveAndEnabled()) || (button && button->AcceptsPress())) {
      found.emplace_back(&o);
    }
  });
  return found;
}

double Monkey::Uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random_);
}

bool Monkey::Chance(double p) { return Uniform(0, 1) < p; }

engine::Vec3 Monkey::RandomPoint() {
  const engine::Camera& camera = runtime_->camera();
  engine::Vec2 screen{static_cast<float>(Uniform(0, camera.ViewportWidth())),
                      static_cast<float>(Uniform(0, camera.ViewportHeight()))};
  return camera.ScreenToWorld(screen);
}

bool Monkey::EventTapButton() {
  std::vector<engine::Ref<engine::Button>> buttons = Buttons();
  if (buttons.empty()) return EventTapAnywhere();
  engine::Ref<engine::Button> button = buttons[random_() % buttons.size()];
  SetDoing("a tap on " + button->object().Path());
  if (!finger_->Tap(AimPoint(button->object()))) return false;
  return RunFor(Uniform(0, 0.4));
}

bool Monkey::EventTapAnywhere() {
  SetDoing("a tap anywhere");
  if (!finger_->Tap(RandomPoint())) return false;
  return RunFor(Uniform(0, 0.2));
}

bool Monkey::EventDrag(bool hold) {
  std::vector<engine::Ref<engine::Object>> touchables = Touchables();
  if (touchables.empty()) return EventTapAnywhere();
  engine::Ref<engine::Object> from = touchables[random_() % touchables.size()];
  engine::Vec3 start = AimPoint(*from);
  engine::Vec3 end = RandomPoint();
  std::string onto = "a random point";
  if (Chance(0.7)) {
    engine::Ref<engine::Object> to = touchables[random_() % touchables.size()];
    end = AimPoint(*to);
    onto = to->Path();
  }
  SetDoing(std::string(hold ? "a hold from " : "a drag from ") + from->Path() + " to " + onto);
  if (hold) return finger_->Hold(start, end, kHoldApproach, kHoldRadius, Uniform(0.4, 2.0));
  return finger_->Drag(start, end, Uniform(0.1, 0.8));
}

bool Monkey::EventBack() {
  SetDoing("the back key");
  runtime_->back_key().Press();
  if (!Frame()) return false;
  return RunFor(Uniform(0, 0.5));
}

bool Monkey::OneEvent() {
  const double pick = Uniform(0, 1);
  if (pick < 0.45) return EventTapButton();
  if (pick < 0.53) return EventTapAnywhere();
  if (pick < 0.75) return EventDrag(/*hold=*/false);
  if (pick < 0.83) return EventDrag(/*hold=*/true);
  if (pick < 0.87) return EventBack();
  SetDoing("a wait");
  return RunFor(Uniform(0.1, 1.5));
}

// True if a press on one of the buttons that say they take presses reaches it (the press
// feedback shows), or the scene changes meanwhile.
bool Monkey::SomeButtonAnswers() {
  std::vector<engine::Ref<engine::Button>> buttons = Buttons();
  std::shuffle(buttons.begin(), buttons.end(), random_);
  if (buttons.size() > kButtonsTried) buttons.resize(kButtonsTried);
  const std::string scene = scene_;
  for (engine::Ref<engine::Button>& button : buttons) {
    if (!button || !button->AcceptsPress()) continue;
    SetDoing("a stuck check: a press on " + button->object().Path());
    if (!finger_->Press(AimPoint(button->object()))) return false;
    const bool answered = button && button->IsPressed();
    if (!finger_->Release()) return false;
    if (answered || scene_ != scene || runtime_->app().QuitRequested()) return true;
  }
  return false;
}

// Stuck: no button takes a press and the back key does not lead to the main menu.
bool Monkey::CheckNotStuck() {
  ++stuck_checks_;
  const std::string scene = scene_;
  if (SomeButtonAnswers()) return true;
  if (!failure_.empty()) return false;
  for (int i = 0; i < kBackPresses; ++i) {
    SetDoing("a stuck check: the back key");
    runtime_->back_key().Press();
    if (!Frame() || !RunFor(3.0)) return false;
    if (scene_ == kMainMenu || runtime_->app().QuitRequested()) return true;
  }
  return Fail("in scene \"" + scene +
              "\" a button that takes a press, or the back key to lead to " + kMainMenu +
              "; found no button answering and " + std::to_string(kBackPresses) +
              " presses of the back key leaving the game in scene \"" + scene_ + "\"");
}

// Random play keeps returning to the menus; the kitchens are worth as many events.
bool Monkey::Overplayed() const {
  const std::size_t count = runtime_->scenes().SceneList().size();
  if (count == 0 || (events_here_ > 0 && events_here_ < kMinEventsBeforeMovingOn)) return false;
  auto it = scenes_.find(scene_);
  long here = it == scenes_.end() ? 0 : it->second.events;
  return here > 2 * events_ / static_cast<long>(count) + 100;
}

// A scene the game passes through by itself (a splash) takes few events a visit; it counts by
// its visits too, or jumps would keep going back to it.
long Monkey::Played(const std::string& scene) const {
  auto it = scenes_.find(scene);
  if (it == scenes_.end()) return -1;
  return std::max(it->second.events, it->second.visits * kEventsPerVisit);
}

void Monkey::JumpToLeastPlayed() {
  const std::vector<engine::SceneEntry>& list = runtime_->scenes().SceneList();
  if (list.empty()) return;
  const engine::SceneEntry* least = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::SceneEntry& entry = list[(i + random_()) % list.size()];
    if (entry.name == scene_) continue;
    if (!least || Played(entry.name) < Played(least->name)) least = &entry;
  }
  if (!least) return;
  SetDoing("a jump to " + least->name);
  ++jumps_;
  // Every other jump plays with the grown-ups' tap to place on (read as the scene starts), so
  // the items that carry themselves get their share of random fingers too.
  runtime_->world().prefs().SetInt(game::TapToPlace::kPreference, jumps_ % 2);
  runtime_->input().Release();
  runtime_->scenes().Load(least->name);
  jumping_ = true;
  Frame();
  jumping_ = false;
}

void Monkey::Watch() {
  using Clock = std::chrono::steady_clock;
  std::uint64_t seen = frames_;
  Clock::time_point since = Clock::now();
  while (!done_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (frames_ != seen) {
      seen = frames_;
      since = Clock::now();
      continue;
    }
    if (std::chrono::duration<double>(Clock::now() - since).count() > options_.watchdog_seconds) {
      std::lock_guard<std::mutex> lock(doing_mutex_);
      std::fprintf(stderr, "monkey: hang: no frame finished for %g s (wall clock), during %s\n",
                   options_.watchdog_seconds, doing_.c_str());
      std::abort();
    }
  }
}

int Monkey::Run() {
  const auto started = std::chrono::steady_clock::now();
  std::signal(SIGINT, AskToStop);
  std::signal(SIGTERM, AskToStop);
  std::thread watchdog([this] { Watch(); });
  NewLife();
  while (failure_.empty() && events_ < options_.events && !g_stop_asked) {
    if (runtime_->app().QuitRequested()) NewLife();
    if (!failure_.empty()) break;
    if (events_here_ >= kStayEvents || Overplayed() || Chance(kJumpChance)) {
      // Before every jump: a jump would take the monkey out of a stuck scene unnoticed.
      if (!CheckNotStuck()) break;
      if (runtime_->app().QuitRequested()) continue;
      JumpToLeastPlayed();
      if (!failure_.empty()) break;
    }
    const std::string scene = scene_;
    if (!OneEvent()) break;
    ++events_;
    ++scenes_[scene].events;
    // An event that changed the scene is the new scene's arrival, not its first event.
    if (scene_ == scene) ++events_here_;
    if (events_ % 10000 == 0) {
      std::fprintf(stderr, "monkey: %ld events, in scene %s\n", events_, scene_.c_str());
    }
  }
  done_ = true;
  watchdog.join();
  if (failure_.empty() && events_ == options_.events) {
    std::string missing;
    for (const engine::SceneEntry& entry : runtime_->scenes().SceneList()) {
      if (!scenes_.count(entry.name)) missing += " " + entry.name;
    }
    if (!missing.empty()) Fail("every scene visited, found none of" + missing);
  }
  game_seconds_ += runtime_ ? runtime_->world().clock().Now() : 0;
  PrintReport(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return failure_.empty() ? 0 : 1;
}

void Monkey::PrintReport(double wall_seconds) const {
  out_ << "monkey: " << events_ << " events, seed " << options_.seed << ", " << std::fixed
       << std::setprecision(0) << game_seconds_ << " s of game time in " << std::setprecision(1)
       << wall_seconds << " s, " << lives_ << (lives_ == 1 ? " life, " : " lives, ") << jumps_
       << " jumps, " << stuck_checks_ << " stuck checks\n";
  out_ << "  scene                visits  played to  events\n";
  for (const engine::SceneEntry& entry : runtime_->scenes().SceneList()) {
    auto it = scenes_.find(entry.name);
    SceneFigures figures = it == scenes_.end() ? SceneFigures{} : it->second;
    out_ << "  " << std::left << std::setw(20) << entry.name << std::right << std::setw(7)
         << figures.visits << std::setw(11) << figures.arrivals << std::setw(8) << figures.events
         << "\n";
  }
  for (const auto& [line, count] : logs_) {
    out_ << "  log x" << count << ": " << Describe(line) << "\n";
  }
  if (!failure_.empty()) {
    out_ << "monkey: FAILED after " << events_ << " events: expected " << failure_ << "\n";
    out_ << "  the last trace events:\n";
    for (const nlohmann::json& event : recent_) out_ << "    " << Describe(event) << "\n";
  } else if (events_ < options_.events) {
    out_ << "monkey: stopped by a signal after " << events_ << " of " << options_.events
         << " events, no fault\n";
  } else {
    out_ << "monkey: every scene visited, no fault\n";
  }
}

}  // namespace cakeparty
