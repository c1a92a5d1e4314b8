#pragma once

#include <string>
#include <vector>

#include "platform/core/type_registry.h"

namespace engine {

class Assets;
class Object;

// Resolves a scene file's names while the scene is built: object paths among the scene's own
// roots, components on them, sprites and sounds in the catalogue. Each failure becomes one
// problem line prefixed with the place being read ("FILE: OBJECT/PATH: Type.field").
class SceneFieldContext : public FieldContext {
 public:
  SceneFieldContext(const TypeRegistry& types, const Assets& assets,
                    const std::vector<Object*>& roots, std::vector<std::string>& problems)
      : types_(types), assets_(assets), roots_(roots), problems_(problems) {}

  // Where the following problems are, such as "Menu.json: Canvas/Play: Button.on_click".
  void SetPlace(std::string place) { place_ = std::move(place); }

  Object* ResolveObject(const std::string& path) override;
  Component* ResolveComponent(const std::string& path, std::type_index type,
                              const std::string& type_name) override;
  const Sprite* ResolveSprite(const std::string& name) override;
  const SoundAsset* ResolveSound(const std::string& name) override;
  void Error(const std::string& message) override;

  // An object by path among `roots` ("Canvas/Menu"), without reporting; null if none.
  static Object* FindPath(const std::vector<Object*>& roots, const std::string& path);

 private:
  const TypeRegistry& types_;
  const Assets& assets_;
  const std::vector<Object*>& roots_;
  std::vector<std::string>& problems_;
  std::string place_;
};

}  // namespace engine
