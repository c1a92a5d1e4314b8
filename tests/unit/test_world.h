#pragma once

#include <memory>

#include "game/game_types.h"
#include "platform/runtime/runtime.h"

namespace engine::testing {

// A runtime for unit tests: every type registered, preferences in memory, a silent audio
// device, a fixed seed, and frames of exactly 1/60 s.
class TestRuntime {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit TestRuntime(RuntimeOptions options = {}) {
    RegisterPlatformTypes(types_);
    game::RegisterGameTypes(types_);
    if (!options.seed) options.seed = 1234;
    runtime_ = std::make_unique<Runtime>(types_, std::move(options));
  }

  Runtime& runtime() { return *runtime_; }
  World& world() { return runtime_->world(); }
  double Now() { return world().clock().Now(); }

  void Frame() { runtime_->Frame(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until `seconds` of game time have passed.
  void Run(double seconds) {
    double end = Now() + seconds - 1e-9;
    while (Now() < end) Frame();
  }

 private:
  TypeRegistry types_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::testing
