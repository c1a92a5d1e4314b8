#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;
class Assets;
class Object;
class TypeRegistry;

// Builds the objects of a scene file into a world (the format is in docs/scene-format.md).
// Every problem of the file is collected (unknown type, field or key, wrong value kind,
// unresolved path, missing sprite or sound), each as "FILE: OBJECT/PATH: Type.field: what is
// wrong". With problems, nothing is left in the world and no lifecycle call ran. Without, the
// scene's components have been created and the active ones enabled.
struct SceneBuildResult {
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

// `run_lifecycle` false builds the tree and its fields only: no component is created, enabled
// or started, and the world's lifecycle is left suspended, so that a caller may inspect the
// result, or run it later with World::ResumeLifecycle (OnCreate for all, then OnEnable).
SceneBuildResult BuildScene(World& world, const Assets& assets, const nlohmann::json& scene,
                            const std::string& file_label, bool run_lifecycle = true);
// The same from a file; `path` is the FILE of the problem lines. A file that cannot be read or
// is not JSON gives one problem naming the line, column and byte.
SceneBuildResult BuildSceneFile(World& world, const Assets& assets, const std::string& path,
                                bool run_lifecycle = true);

// Checks a scene file without keeping anything: builds it into a scratch world of the same
// component types, with no lifecycle calls.
std::vector<std::string> CheckSceneFile(TypeRegistry& types, const Assets& assets,
                                        const std::string& path);

}  // namespace engine
