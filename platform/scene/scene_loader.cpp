#include "platform/scene/scene_loader.h"

#include "platform/assets/assets.h"
#include "platform/assets/json_file.h"
#include "platform/core/object.h"
#include "platform/core/operation_binding.h"
#include "platform/core/world.h"
#include "platform/scene/closest_name.h"
#include "platform/scene/scene_field_context.h"

namespace engine {
namespace {

const std::vector<std::string> kSceneKeys = {"objects"};
const std::vector<std::string> kObjectKeys = {"name",  "active",     "position", "rotation",
                                              "scale", "components", "children"};

// A value as a problem line quotes it: short values as written, long ones by their kind.
std::string Describe(const nlohmann::json& v) {
  if (v.is_object()) return "an object";
  std::string text = v.dump();
  if (text.size() <= 40) return text;
  return v.is_array() ? "a list of " + std::to_string(v.size()) + " items"
                      : text.substr(0, 36) + "...\"";
}

std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const TypeInfo* t = &type; t; t = t->base) {
    for (const FieldInfo& f : t->fields) names.push_back(f.name);
  }
  return names;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// Builds one scene in passes: the whole tree with its components while the lifecycle waits,
// then every component's fields (so that paths to objects later in the file resolve), then,
// if nothing was wrong, the lifecycle.
class SceneBuilder {
 public:
  SceneBuilder(World& world, const Assets& assets, std::string file)
      : world_(world), file_(std::move(file)), context_(world.types(), assets, roots_, problems_) {}

  std::vector<std::string> Build(const nlohmann::json& scene, bool run_lifecycle) {
    world_.SuspendLifecycle();
    BuildTree(scene);
    for (const PendingComponent& pending : components_) ReadFields(pending);
    if (!problems_.empty()) {
      // Nothing was created yet, so destroying calls no lifecycle step of these components.
      for (Object* root : roots_) world_.Destroy(*root);
      world_.Sweep();
      world_.ResumeLifecycle();
    } else if (run_lifecycle) {
      world_.ResumeLifecycle();
    }
    return std::move(problems_);
  }

 private:
  struct PendingComponent {
    Component* component;
    const TypeInfo* type;
    const nlohmann::json* node;
    Object* object;
    std::string place;  // "FILE: PATH: Type"
  };

  void Problem(const std::string& place, const std::string& what) {
    problems_.push_back(place + ": " + what);
  }

  void BuildTree(const nlohmann::json& scene) {
    if (!scene.is_object()) {
      return Problem(file_, "a scene file should be an object {\"objects\": [...]}");
    }
    for (const auto& [key, value] : scene.items()) {
      if (key != "objects")
        Problem(file_, "unknown key \"" + key + "\"" + DidYouMean(key, kSceneKeys));
    }
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) {
      return Problem(file_, "\"objects\" should be the list of the scene's root objects");
    }
    for (std::size_t i = 0; i < objects->size(); ++i) BuildObject((*objects)[i], nullptr, "", i);
  }

  void BuildObject(const nlohmann::json& node, Object* parent, const std::string& parent_path,
                   std::size_t index) {
    // Objects without a usable name are placed by their index among their siblings.
    const std::string by_index =
        (parent_path.empty() ? "" : parent_path + "/") + "[" + std::to_string(index) + "]";
    if (!node.is_object()) {
      return Problem(file_ + ": " + by_index,
                     "an object should be a JSON object, not " + Describe(node));
    }
    std::string name = ReadName(node, file_ + ": " + by_index);
    const std::string path =
        name.empty() ? by_index : (parent_path.empty() ? "" : parent_path + "/") + name;
    const std::string place = file_ + ": " + path;

    Object& object = world_.CreateObject(name, parent);
    if (!parent) roots_.push_back(&object);
    for (const auto& [key, value] : node.items()) {
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
        Problem(place, "unknown key \"" + key + "\"" + DidYouMean(key, kObjectKeys));
      }
    }
    ReadPlacement(node, object, place);
    if (auto active = node.find("active"); active != node.end()) {
      if (!active->is_boolean()) {
        Problem(place, "active: expected true or false, got " + Describe(*active));
      } else if (!active->get<bool>()) {
        // Components are not created yet, so this only sets the flag they will see.
        object.SetActive(false);
      }
    }
    if (auto components = node.find("components"); components != node.end()) {
      if (!components->is_array()) {
        Problem(place, "components: expected a list of components, got " + Describe(*components));
      } else {
        for (std::size_t i = 0; i < components->size(); ++i) {
          AddComponent((*components)[i], i, object, place);
        }
      }
    }
    if (auto children = node.find("children"); children != node.end()) {
      if (!children->is_array()) {
        Problem(place, "children: expected a list of objects, got " + Describe(*children));
      } else {
        for (std::size_t i = 0; i < children->size(); ++i) {
          BuildObject((*children)[i], &object, path, i);
        }
      }
    }
  }

  // The object's name, or "" (with a problem) if it has no usable one.
  std::string ReadName(const nlohmann::json& node, const std::string& place) {
    auto name = node.find("name");
    if (name == node.end()) {
      Problem(place, "the object has no \"name\"");
    } else if (!name->is_string() || name->get<std::string>().empty()) {
      Problem(place, "name: expected a non-empty string, got " + Describe(*name));
    } else if (name->get<std::string>().find('/') != std::string::npos) {
      Problem(place, "name: " + name->dump() + " cannot hold '/', which separates path names");
    } else {
      return name->get<std::string>();
    }
    return "";
  }

  void ReadPlacement(const nlohmann::json& node, Object& object, const std::string& place) {
    Transform& t = object.transform();
    if (auto position = node.find("position"); position != node.end()) {
      Vec3 p;
      if (FieldCodec<Vec3>::Read(*position, p, context_)) {
        t.SetLocalPosition(p);
      } else {
        Problem(place, std::string("position: expected ") + FieldCodec<Vec3>::kind + ", got " +
                           Describe(*position));
      }
    }
    if (auto rotation = node.find("rotation"); rotation != node.end()) {
      if (rotation->is_number()) {
        t.SetLocalRotation(rotation->get<float>());
      } else {
        Problem(place, "rotation: expected a number of degrees, got " + Describe(*rotation));
      }
    }
    if (auto scale = node.find("scale"); scale != node.end()) {
      Vec3 s;
      if (FieldCodec<Vec3>::Read(*scale, s, context_)) {
        if (scale->size() == 2) s.z = 1;  // a flat scale leaves depth alone
        t.SetLocalScale(s);
      } else {
        Problem(place, std::string("scale: expected ") + FieldCodec<Vec3>::kind + ", got " +
                           Describe(*scale));
      }
    }
  }

  void AddComponent(const nlohmann::json& node, std::size_t index, Object& object,
                    const std::string& place) {
    const std::string at = place + ": components[" + std::to_string(index) + "]";
    if (!node.is_object()) return Problem(at, "expected a component object, got " + Describe(node));
    auto type_name = node.find("type");
    if (type_name == node.end() || !type_name->is_string()) {
      return Problem(at, "the component has no \"type\" name");
    }
    const std::string name = type_name->get<std::string>();
    const TypeInfo* type = world_.types().Find(name);
    if (!type) {
      std::vector<std::string> known;
      for (const auto& t : world_.types().Types()) {
        if (t->create) known.push_back(t->name);
      }
      return Problem(place, "unknown component type \"" + name + "\"" + DidYouMean(name, known));
    }
    if (!type->create) {
      return Problem(place, "component type \"" + name + "\" is abstract: name one of its kinds");
    }
    Component& component = type->create(object);
    if (auto enabled = node.find("enabled"); enabled != node.end()) {
      if (!enabled->is_boolean()) {
        Problem(place + ": " + name + ".enabled",
                "expected true or false, got " + Describe(*enabled));
      } else if (!enabled->get<bool>()) {
        component.SetEnabled(false);
      }
    }
    components_.push_back({&component, type, &node, &object, place + ": " + name});
  }

  void ReadFields(const PendingComponent& pending) {
    SetBindingOwner(pending.object);
    for (const auto& [key, value] : pending.node->items()) {
      if (key == "type" || key == "enabled") continue;
      const std::string place = pending.place + "." + key;
      const FieldInfo* field = pending.type->FindField(key);
      if (!field) {
        std::vector<std::string> names = FieldNames(*pending.type);
        std::string hint = DidYouMean(key, names);
        if (hint.empty()) {
          hint = names.empty() ? " (" + pending.type->name + " has no fields)"
                               : " (" + pending.type->name + " has: " + Join(names) + ")";
        }
        Problem(place, "unknown field" + hint);
        continue;
      }
      context_.SetPlace(place);
      if (!field->read(*pending.component, value, context_)) {
        context_.Error("expected " + field->kind + ", got " + Describe(value));
      }
    }
    SetBindingOwner(nullptr);
  }

  World& world_;
  std::string file_;
  std::vector<Object*> roots_;
  std::vector<PendingComponent> components_;
  std::vector<std::string> problems_;
  SceneFieldContext context_;
};

}  // namespace

SceneBuildResult BuildScene(World& world, const Assets& assets, const nlohmann::json& scene,
                            const std::string& file_label, bool run_lifecycle) {
  return {SceneBuilder(world, assets, file_label).Build(scene, run_lifecycle)};
}

SceneBuildResult BuildSceneFile(World& world, const Assets& assets, const std::string& path,
                                bool run_lifecycle) {
  std::string error;
  std::optional<nlohmann::json> scene = ReadJsonFile(path, error);
  if (!scene) return {{path + ": " + error}};
  return BuildScene(world, assets, *scene, path, run_lifecycle);
}

std::vector<std::string> CheckSceneFile(TypeRegistry& types, const Assets& assets,
                                        const std::string& path) {
  World scratch(types);
  return BuildSceneFile(scratch, assets, path, /*run_lifecycle=*/false).problems;
}

}  // namespace engine
