/*
 * ON_END switches off the whole object, not just this component, by its operation name.
 */
#include "game/effects/indicator.h"

#include "platform/core/object.h"

namespace game {

void Indicator::Reflect(engine::TypeBuilder<Indicator>& type) {
  type.Operation("ON_END", &Indicator::ON_END);
}

void Indicator::ON_END() { object().SetActive(false); }

}  // namespace game
