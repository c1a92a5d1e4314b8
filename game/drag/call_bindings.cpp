/*
 * Walks a list of bindings in order and turns each failed call into a log line that gives the
 * holder, the operation and the reason.
 */
#include "game/drag/call_bindings.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"

namespace game {

void CallBindings(const std::vector<engine::OperationBinding>& bindings,
                  const engine::Component& holder) {
  // By index: an operation may add bindings to this very list while it is walked.
  const std::size_t count = bindings.size();
  // The count is fixed before the first call: if one of three bindings adds a fourth, this walk
  // still ends after the third.
  for (std::size_t i = 0; i < count; ++i) {
    const engine::OperationBinding& binding = bindings[i];
    if (binding.Call()) continue;
    const engine::Object* target = binding.target.get();
    const std::string why = target ? "no component of \"" + target->Path() + "\" has it"
                                   : std::string("its target is gone");
    holder.world().trace().Emit("log",
                                {{"line", "\"" + holder.object().Path() + "\": could not call \"" +
                                              binding.Signature() + "\": " + why}});
  }
}

}  // namespace game
