#include "game/drag/tap_to_place.h"

#include <algorithm>
#include <utility>

#include "game/drag/drag.h"
#include "game/drag/hop.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/owned_tweens.h"

namespace game {
namespace {

engine::Vec3 Middle(const engine::BoxCollider::Box& box) {
  return {(box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2, 0};
}

}  // namespace

void TapToPlace::Reflect(engine::TypeBuilder<TapToPlace>& type) {
  type.Field("goal", &TapToPlace::goal)
      .Required()
      .Field("carrySeconds", &TapToPlace::carrySeconds)
      .Field("sweepSeconds", &TapToPlace::sweepSeconds)
      .NeedsOnObject<Drag>();
}

void TapToPlace::OnStart() { on_ = world().prefs().GetInt(kPreference) == 1; }

void TapToPlace::SetOnInScene(engine::World& world, bool on) {
  world.ForEachObject([on](engine::Object& object) {
    if (TapToPlace* item = object.GetComponent<TapToPlace>()) item->SetOn(on);
  });
}

void TapToPlace::Carry() {
  Stop();
  carrying_ = true;
  routine_ = StartRoutine(CarryToGoal());
}

void TapToPlace::Stop() {
  carrying_ = false;
  motion_.Kill();
  if (routine_ != 0) StopRoutine(std::exchange(routine_, 0));
}

engine::Routine TapToPlace::CarryToGoal() {
  // The collider stays on all the way, so the goal takes the item the moment they touch, from
  // wherever it is then, as it would under a finger.
  motion_ = Tweens().Jump(transform(), OverGoal(), kHopHeight, 1, carrySeconds);
  co_await motion_;
  if (sweepSeconds > 0) {
    const engine::BoxCollider::Box over = goal->WorldBox();
    const engine::BoxCollider::Box item = object().GetComponent<engine::BoxCollider>()->WorldBox();
    // Across the goal and back, never off it: the contact must last.
    const float room = std::max(0.0f, (over.max_x - over.min_x) - (item.max_x - item.min_x));
    const float reach = room / 2 * kSweepReach;
    const float middle = transform().Position().x;
    for (int pass = 0; pass < kMaxSweeps; ++pass) {
      const float side = pass % 2 == 0 ? reach : -reach;
      motion_ =
          Tweens().MoveX(transform(), middle + side, pass == 0 ? sweepSeconds / 2 : sweepSeconds);
      co_await motion_;
    }
  }
  // Nothing took it: it goes home as from a drop short of the goal.
  carrying_ = false;
  routine_ = 0;
  object().GetComponent<Drag>()->Return();
}

engine::Vec3 TapToPlace::OverGoal() const {
  const engine::BoxCollider& own = *object().GetComponent<engine::BoxCollider>();
  const engine::Vec3 position = transform().Position();
  const engine::Vec3 shift = Middle(goal->WorldBox()) - Middle(own.WorldBox());
  return {position.x + shift.x, position.y + shift.y, position.z};
}

}  // namespace game
