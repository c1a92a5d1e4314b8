#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/type_registry.h"

namespace engine {

class Assets;
class Object;

// Where the paths written in one file start: a scene file's root objects, or a prefab's own
// root, under the name each file gives them (a placed prefab may be renamed by its scene).
struct PathScope {
  std::vector<std::pair<std::string, Object*>> roots;

  // The object at `path` ("Canvas/Menu"), without reporting; null if none.
  Object* Find(const std::string& path) const;
};

// Resolves a scene file's names while the scene is built: object paths within the scope of the
// file being read, components on them, sprites and sounds in the catalogue. Each failure
// becomes one problem line prefixed with the place being read ("FILE: OBJECT/PATH: Type.field").
class SceneFieldContext : public FieldContext {
 public:
  SceneFieldContext(const TypeRegistry& types, const Assets& assets,
                    std::vector<std::string>& problems)
      : types_(types), assets_(assets), problems_(problems) {}

  // Where the following problems are, such as "Menu.json: Canvas/Play: Button.on_click".
  void SetPlace(std::string place) { place_ = std::move(place); }
  // Whose paths the following values use.
  void SetScope(const PathScope* scope) { scope_ = scope; }

  Object* ResolveObject(const std::string& path) override;
  Component* ResolveComponent(const std::string& path, std::type_index type,
                              const std::string& type_name) override;
  const Sprite* ResolveSprite(const std::string& name) override;
  const SoundAsset* ResolveSound(const std::string& name) override;
  void Error(const std::string& message) override;
  void CheckLater(std::function<std::string()> check) override;
  // Runs the checks put off until every value is read, each reporting at its own place.
  void RunLaterChecks();

 private:
  const TypeRegistry& types_;
  const Assets& assets_;
  std::vector<std::string>& problems_;
  const PathScope* scope_ = nullptr;
  std::string place_;
  std::vector<std::pair<std::string, std::function<std::string()>>> later_;
};

}  // namespace engine
