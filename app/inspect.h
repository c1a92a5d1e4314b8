#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Object;
}

namespace cakeparty {

// What a test outside the code sees of an object: its path, activity in the hierarchy, sibling
// index, world position and z rotation (degrees), local scale, and each live component with its
// type, enabled flag and every registered field and state (a base type's first) by its
// scene-file name, in its scene-file form.
nlohmann::ordered_json InspectObject(const engine::Object& object);

}  // namespace cakeparty
