#pragma once

#include <vector>

#include "platform/core/operation_binding.h"

namespace engine {
class Component;
}

namespace game {

// Calls each binding in turn, as a button's press does; one that cannot be called is told in
// the log under `holder`'s path, and the rest still run.
void CallBindings(const std::vector<engine::OperationBinding>& bindings,
                  const engine::Component& holder);

}  // namespace game
