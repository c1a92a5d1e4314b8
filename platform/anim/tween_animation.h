#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_ref.h"

namespace engine {

// What an authored tween animates: its own object's placement, or the alpha or fill of the
// object's Image.
enum class TweenAnimationKind { kMove, kMoveX, kMoveY, kRotate, kScale, kFade, kFill };

template <>
struct EnumNames<TweenAnimationKind> {
  static constexpr std::pair<const char*, TweenAnimationKind> values[] = {
      {"move", TweenAnimationKind::kMove},    {"move_x", TweenAnimationKind::kMoveX},
      {"move_y", TweenAnimationKind::kMoveY}, {"rotate", TweenAnimationKind::kRotate},
      {"scale", TweenAnimationKind::kScale},  {"fade", TweenAnimationKind::kFade},
      {"fill", TweenAnimationKind::kFill}};
};

// One tween authored in a scene file on its own object. It never plays by itself: code (or an
// operation bound by name) plays and kills it.
//   {"type": "TweenAnimation", "kind": "scale", "end": [1.2, 1.2, 1], "duration": 0.4,
//    "ease": "out_back", "loops": -1, "loop_type": "yoyo"}
class TweenAnimation : public Component {
 public:
  static void Reflect(TypeBuilder<TweenAnimation>& type);

  TweenAnimationKind kind = TweenAnimationKind::kMove;
  Vec3 end;  // fades and fills use x
  double duration = 1;
  Ease ease = Ease::kOutQuad;
  int loops = 1;
  LoopType loop_type = LoopType::kRestart;
  double delay = 0;
  bool relative = false;  // `end` is an offset from the value the tween starts from

  // Starts the tween from the current value; playing again restarts it from there.
  void Play();
  // Ends the tween where it is, without completing.
  void Kill();
  bool IsPlaying() const { return tween_.IsActive(); }
  // The tween last played, to chain a completion step onto.
  TweenRef Tween() const { return tween_; }

 protected:
  void OnDestroy() override;

 private:
  TweenRef tween_;
};

}  // namespace engine
