#pragma once

namespace engine {
class Component;
}

namespace game {

// Whether `n` is an entry of the list that the operation `operation` of `component` indexes
// (declared with TypeBuilder::Indexes). The scene checker refuses a binding past the list, but
// a script's `call` line reaches the operation with any number: past the list, the operation
// must do nothing, and this logs one line saying so.
bool IndexInList(const engine::Component& component, const char* operation, int n);

}  // namespace game
