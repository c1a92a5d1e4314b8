/*
 * Checks an index that may come from a script against the list its operation declares, and answers
 * false with a log line when it does not fit.
 */
#include "game/flow/list_index.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/system/app_services.h"

namespace game {

bool IndexInList(const engine::Component& component, const char* operation, int n) {
  const engine::TypeInfo* type = component.type();
  const engine::OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
  // With no type data or no such operation there is no list to check against, so the index passes.
  if (!op) return true;
  const std::string problem = engine::IndexProblem(component, *type, *op, n);
  if (problem.empty()) return true;
  component.world().app().Log(problem + "; nothing done");
  return false;
}

}  // namespace game
