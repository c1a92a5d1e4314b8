#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/field_rules.h"

namespace engine {

class World;
class Assets;
class Object;
class TypeRegistry;

// Builds the objects of a scene file into a world (the format is in docs/scene-format.md),
// placing the prefabs it names. Every problem of the file and its prefabs is collected
// (unknown type, field or key, wrong value kind, unresolved path, missing sprite, sound or
// prefab, a broken field rule), each as "FILE: OBJECT/PATH: Type.field: what is wrong". With
// problems, nothing is left in the world and no lifecycle call ran. Without, the scene's
// components have been created and the active ones enabled.
struct SceneBuildResult {
  std::vector<std::string> problems;
  // The scene's lists that define or need a game-wide count; the caller checks them against
  // the counts of other scenes (CheckCounts), which one scene alone cannot know.
  std::vector<CountUse> counts;
  bool ok() const { return problems.empty(); }
};

// `run_lifecycle` false builds the tree and its fields only: no component is created, enabled
// or started, and the world's lifecycle is left suspended, so that a caller may inspect the
// result, or run it later with World::ResumeLifecycle (OnCreate for all, then OnEnable).
SceneBuildResult BuildScene(World& world, const Assets& assets, const nlohmann::json& scene,
                            const std::string& file_label, bool run_lifecycle = true);
// The same from the file `file` of the scene folder `folder`; "FOLDER/FILE" is the FILE of the
// problem lines. A file that cannot be read, lies outside the folder (see ReadAssetFile) or is
// not JSON gives one problem, naming the line, column and byte of bad JSON.
SceneBuildResult BuildSceneFile(World& world, const Assets& assets, const std::string& folder,
                                const std::string& file, bool run_lifecycle = true);

// Checks a scene file without keeping anything: builds it into a scratch world of the same
// component types, with no lifecycle calls.
SceneBuildResult CheckSceneFile(TypeRegistry& types, const Assets& assets,
                                const std::string& folder, const std::string& file);

}  // namespace engine
