#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;
class Assets;
class Object;
class TypeRegistry;

// Builds the objects of a scene file into a world. Every problem of the file is collected
// (unknown type or field, wrong value kind, unresolved path, missing sprite or sound), each
// as "FILE: OBJECT/PATH: Type.field: what is wrong". With problems, nothing is left in the
// world. Without, the scene's components have been created and enabled.
struct SceneBuildResult {
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

// `run_lifecycle` false builds the tree and its fields only (for checking a file): no
// component is created, enabled or started.
SceneBuildResult BuildScene(World& world, const Assets& assets, const nlohmann::json& scene,
                            const std::string& file_label, bool run_lifecycle = true);
SceneBuildResult BuildSceneFile(World& world, const Assets& assets, const std::string& path,
                                bool run_lifecycle = true);

// Checks a scene file without keeping anything: builds it into a scratch world of the same
// component types, with no lifecycle calls.
std::vector<std::string> CheckSceneFile(TypeRegistry& types, const Assets& assets,
                                        const std::string& path);

}  // namespace engine
