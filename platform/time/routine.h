#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// A step routine: a coroutine that runs on the main thread and pauses on `co_await Wait(s)`
// (or `co_await NextFrame()`, or `co_await` a tween). Its owner hands it to the RoutineScheduler,
// which runs its first step at once and resumes it on the first frame at which its wait has
// passed.
class Routine {
 public:
  struct promise_type {
    RoutineId id = 0;  // given by the scheduler
    double wake_time = 0;
    bool next_frame = false;
    // Set while the routine waits on something that resumes it itself (a tween completing);
    // true while that can still happen. Once it cannot, the next routine walk resumes it.
    std::function<bool()> still_waiting;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaited inside a routine: pause for `seconds` of game time.
struct Wait {
  // Spelled out, as clang before 16 cannot make an aggregate from parentheses.
  constexpr explicit Wait(double s) noexcept : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Awaited inside a routine: pause until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().next_frame = true; }
  void await_resume() const noexcept {}
};

}  // namespace engine
