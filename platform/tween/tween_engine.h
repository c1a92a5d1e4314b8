#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/shake_path.h"
#include "platform/tween/tween_ref.h"

namespace engine {

class World;
class Component;
class Transform;
class Image;
struct ShakeSettings;

// Every tween of the game. A tween animates one property of one target from the value it has
// when the tween starts (on the engine's first Update after its creation, after its delay) to
// an end value. The Runtime calls Update once a frame, after the step routines; completion
// steps run inside that walk. Tweens made during a walk are walked from the next frame on;
// killing only marks, and the sweep after the walk removes. A tween made through a component's
// Tweens() belongs to that component and ends, without completing, when it is destroyed.
class TweenEngine {
 public:
  explicit TweenEngine(World& world);
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;
  ~TweenEngine();

  // World position.
  TweenRef Move(Transform& target, Vec3 end, double duration);
  TweenRef MoveX(Transform& target, float end, double duration);
  TweenRef MoveY(Transform& target, float end, double duration);
  // World (Rotate) or local (RotateLocal) Euler angles, the shortest way; only z is used.
  TweenRef Rotate(Transform& target, Vec3 end, double duration);
  TweenRef RotateLocal(Transform& target, Vec3 end, double duration);
  // Local scale.
  TweenRef Scale(Transform& target, Vec3 end, double duration);
  TweenRef Scale(Transform& target, float end, double duration);
  // Shakes the local scale around its start value within `strength`, ending where it began.
  // The tween's ease shapes each segment of the shake.
  TweenRef ShakeScale(Transform& target, double duration, float strength, int vibrato = 10,
                      float randomness = 90, bool fade_out = true);
  // Hops to a world position: `jumps` hops of `height` over the straight line.
  TweenRef Jump(Transform& target, Vec3 end, float height, int jumps, double duration);
  // Swings the local z rotation back and forth and back to rest (rotation_shake.h).
  TweenRef ShakeRotation(Transform& target, const ShakeSettings& settings);
  TweenRef Fade(Image& target, float end_alpha, double duration);
  TweenRef Fill(Image& target, float end_amount, double duration);

  // Ends every tween of the target without completion steps; the number ended.
  int Kill(Transform& target);
  int Kill(Image& target);
  bool IsTweening(const Transform& target) const;
  bool IsTweening(const Image& target) const;
  // Tweens waiting for their delay or running.
  std::size_t ActiveCount() const;

  // Advances every tween by `scaled_delta` seconds of game time.
  void Update(double scaled_delta);
  // Ends every tween without completing (a scene is being replaced).
  void Clear();

 private:
  friend class TweenRef;
  friend class OwnedTweens;

  enum class Kind : unsigned char {
    kMove,
    kMoveX,
    kMoveY,
    kJump,
    kRotate,
    kRotateLocal,
    kScale,
    kShakeScale,
    kShakeRotation,
    kFade,
    kFill,
  };
  enum class State : unsigned char { kWaiting, kRunning, kDone };

  // What the walk reads of every tween each frame, 64 bytes in order of id: a cache line's worth,
  // though not aligned to one. The target and its liveness flag lie elsewhere; the extras are
  // read only while a tween is new or in its delay, at the end of a loop, and by jumps and
  // shakes every frame.
  // Scalar kinds use one lane of `from` and `to` (MoveX and fades x, MoveY y, rotations z).
  struct Tween {
    void* target = nullptr;
    const bool* alive = nullptr;
    double elapsed = 0;   // in the delay while waiting, then in the current loop
    double duration = 0;  // a speed until the start, for a speed-based tween
    Vec3 from, to;        // of the current loop; `to` holds the given end until the start
    int loops_left = 0;   // after the current loop; -1: endless
    Kind kind = Kind::kMove;
    Ease ease = Ease::kOutQuad;
    State state : 2 = State::kWaiting;
    LoopType loop_type : 2 = LoopType::kRestart;
    bool backwards : 1 = false;  // a yoyo loop running from `to` back to `from`
    bool speed_based : 1 = false;
    bool relative : 1 = false;
    bool fresh : 1 = true;  // not yet past the frame it was made in
  };
  static_assert(sizeof(Tween) <= 64);
  // What the walk rarely touches, at the same index as its tween.
  struct Extras {
    TweenId id = 0;
    long long made_in_frame = 0;
    double delay = 0;
    float aux[2] = {0, 0};  // rotations: the final angle; jump: height, hops; shake: amplitude
    std::shared_ptr<bool> alive;  // keeps the flag readable after its target is freed
    std::function<void()> on_complete;
    std::vector<ShakeStep> shake;
    const Component* owner = nullptr;  // null for a tween made through World::tweens()
    std::vector<RoutineId> waiting;    // routines that await the tween's completion
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  TweenRef Add(Kind kind, void* target, const std::shared_ptr<bool>& alive, Vec3 end,
               double duration);
  // The index of the tween with that id, or kNone.
  std::size_t Find(TweenId id) const;
  // Binds the tween to its owner; one made by an owner already destroyed ends at once.
  TweenRef Own(TweenRef tween, const Component& owner);
  void KillOwned(const Component& owner);
  int KillTarget(const void* target);
  bool IsTweeningTarget(const void* target) const;
  static bool IsActive(const Tween& t) { return t.state != State::kDone && *t.alive; }

  // Starts a tween whose delay is over, ends loops that are over; true when it completed.
  bool Step(std::size_t index);
  void Begin(std::size_t index);
  void Apply(std::size_t index, float progress);
  void Finish(std::size_t index);
  void Sweep();

  World& world_;
  std::vector<Tween> tweens_;   // in order of id
  std::vector<Extras> extras_;  // parallel to tweens_
  TweenId next_id_ = 1;
  // Tweens with an owner: while there are none, destroying a component searches nothing.
  std::size_t owned_ = 0;
  int walking_ = 0;
  bool has_done_ = false;
};

}  // namespace engine
