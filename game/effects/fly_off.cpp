/*
 * Starts the tilt and the draw-back together, and chains the turn and the flight to the end of the
 * draw-back.
 */
#include "game/effects/fly_off.h"

#include "platform/core/transform.h"

namespace game {
namespace {

constexpr double kDelay = 0.5;
constexpr double kDrawBackSeconds = 0.5;
constexpr double kTurnSeconds = 0.2;
constexpr double kFlightSeconds = 1;
constexpr float kTilt = 30;
constexpr float kDrawBack = 2;

}  // namespace

engine::TweenRef FlyOff(const engine::OwnedTweens& tweens, engine::Transform& item,
                        FlyOffSide side) {
  // For kRight and an item at x 3, toward is 1: it tilts to 30, draws back to x 1, then turns to
  // -30 and flies to x 18.
  const float toward = side == FlyOffSide::kRight ? 1 : -1;
  tweens.Rotate(item, {0, 0, toward * kTilt}, kDrawBackSeconds).SetDelay(kDelay);
  return tweens.MoveX(item, item.Position().x - toward * kDrawBack, kDrawBackSeconds)
      .SetDelay(kDelay)
      .OnComplete([tweens, &item, toward] {
        tweens.Rotate(item, {0, 0, -toward * kTilt}, kTurnSeconds);
        tweens.MoveX(item, toward * kOffScreenX, kFlightSeconds);
      });
}

}  // namespace game
