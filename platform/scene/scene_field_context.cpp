/*
 * Turns the names written in scene and prefab files into pointers while a scene is built. The
 * place and scope set last apply to the lookups that follow, so both must be set before a value is
 * resolved. A failed lookup returns null and adds a problem line at that place, which lets reading
 * go on and collect further problems. Checks that depend on values not yet read are queued by
 * CheckLater and run by RunLaterChecks.
 */
#include "platform/scene/scene_field_context.h"

#include "platform/assets/assets.h"
#include "platform/core/object.h"
#include "platform/scene/closest_name.h"

namespace engine {
namespace {

template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

}  // namespace

Object* PathScope::Find(const std::string& path) const {
  std::size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  // Like World::Find: every root of that name is tried, for duplicate root names.
  for (const auto& [name, root] : roots) {
    // For "Menu/Play", a root Menu without a Play is passed over and the next root Menu is tried.
    // Destroyed roots may still be listed, so they are skipped.
    if (root->IsDestroyed() || name != head) continue;
    if (slash == std::string::npos) return root;
    if (Object* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Object* SceneFieldContext::ResolveObject(const std::string& path) {
  Object* found = path.empty() || !scope_ ? nullptr : scope_->Find(path);
  if (!found) Error("no object at path \"" + path + "\"");
  return found;
}

Component* SceneFieldContext::ResolveComponent(const std::string& path, std::type_index type,
                                               const std::string& type_name) {
  Object* object = ResolveObject(path);
  // ResolveObject has already reported the missing object, so no second line is added.
  if (!object) return nullptr;
  const TypeInfo* wanted = types_.Find(type);
  for (const auto& component : object->Components()) {
    if (!component->IsAlive()) continue;
    const TypeInfo* own = component->type();
    // A registered type also accepts components derived from it; the typeid comparison is exact
    // and covers types the registry does not know.
    if ((wanted && own && own->IsA(*wanted)) || std::type_index(typeid(*component)) == type) {
      return component.get();
    }
  }
  std::string name = !type_name.empty() ? type_name : wanted ? wanted->name : "the needed";
  Error("\"" + path + "\" has no " + name + " component");
  return nullptr;
}

const Sprite* SceneFieldContext::ResolveSprite(const std::string& name) {
  const Sprite* sprite = assets_.FindSprite(name);
  if (sprite) return sprite;
  // A name with a recorded problem gets that reason; a spelling suggestion is made only for a name
  // without one.
  if (const std::string* why = assets_.SpriteProblem(name)) {
    Error("sprite \"" + name + "\" cannot be used: " + *why);
  } else {
    Error("no sprite named \"" + name + "\"" + DidYouMean(name, KeysOf(assets_.Sprites())));
  }
  return nullptr;
}

const SoundAsset* SceneFieldContext::ResolveSound(const std::string& name) {
  const SoundAsset* sound = assets_.FindSound(name);
  if (sound) return sound;
  if (const std::string* why = assets_.SoundProblem(name)) {
    Error("sound \"" + name + "\" cannot be used: " + *why);
  } else {
    Error("no sound named \"" + name + "\"" + DidYouMean(name, KeysOf(assets_.Sounds())));
  }
  return nullptr;
}

void SceneFieldContext::Error(const std::string& message) {
  problems_.push_back(place_ + ": " + message);
}

void SceneFieldContext::CheckLater(std::function<std::string()> check) {
  // The place is stored with the check, because place_ may have moved on by the time it runs.
  later_.emplace_back(place_, std::move(check));
}

void SceneFieldContext::RunLaterChecks() {
  for (const auto& [place, check] : later_) {
    if (std::string problem = check(); !problem.empty())
      problems_.push_back(place + ": " + problem);
  }
  later_.clear();
}

}  // namespace engine
