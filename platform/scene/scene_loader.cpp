#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "platform/assets/assets.h"
#include "platform/assets/json_file.h"
#include "platform/core/object.h"
#include "platform/core/operation_binding.h"
#include "platform/core/world.h"
#include "platform/scene/closest_name.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_field_context.h"

namespace engine {
namespace {

// A key an author may put on any object or component to say something; the loader skips it.
constexpr const char* kComment = "//";

// How deeply objects may nest, counting the levels of placed prefabs. Scenes go a dozen deep;
// the limit keeps the tree (built and walked recursively) far from the end of the stack.
constexpr std::size_t kMaxObjectDepth = 64;

const std::vector<std::string> kSceneKeys = {"objects"};
const std::vector<std::string> kObjectKeys = {"name",  "active",     "position", "rotation",
                                              "scale", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"prefab",     "name",     "active",
                                                "position",   "rotation", "scale",
                                                "components", "children", "overrides"};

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
    for (const FieldInfo& f : t->fields) {
      if (!f.state) names.push_back(f.name);
    }
  }
  return names;
}

std::string Join(const std::vector<std::string>& names, const char* separator = ", ") {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : separator) + name;
  return out;
}

std::string ChildPath(const std::string& parent_path, const std::string& name) {
  return parent_path.empty() ? name : parent_path + "/" + name;
}

// Builds one scene in passes: the whole tree with its components (prefabs placed where the
// file names them) while the lifecycle waits, then every component's fields (so that paths to
// objects later in the file resolve), then the rules the types declare on their fields, then,
// if nothing was wrong, the lifecycle.
class SceneBuilder {
 public:
  SceneBuilder(World& world, const Assets& assets, std::string file)
      : world_(world), prefabs_(assets), context_(world.types(), assets, problems_) {
    files_.push_back({std::move(file), &scopes_.emplace_back(), {}});
  }

  SceneBuildResult Build(const nlohmann::json& scene, bool run_lifecycle) {
    world_.SuspendLifecycle();
    BuildTree(scene);
    for (PendingComponent& pending : components_) ReadFields(pending);
    CheckRules();
    if (!problems_.empty()) {
      // Nothing was created yet, so destroying calls no lifecycle step of these components.
      for (Object* root : roots_) world_.Destroy(*root);
      world_.Sweep();
      world_.ResumeLifecycle();
    } else if (run_lifecycle) {
      world_.ResumeLifecycle();
    }
    return {std::move(problems_), std::move(counts_)};
  }

 private:
  // One file being read: the scene's, or a prefab's placed by it. `label` is the FILE of
  // problem lines; a prefab's says where it was placed.
  struct File {
    std::string label;
    PathScope* scope;
    std::vector<std::string> prefab_chain;  // the prefabs being placed, outermost first
  };
  // Values for a component's fields and where they were written: the component's own entry,
  // then the overrides of each instance that placed it, innermost first, so the outermost wins.
  struct FieldSource {
    const nlohmann::json* values;
    const PathScope* scope;
    std::string place;  // "FILE: PATH: Type"
  };
  struct PendingComponent {
    Component* component;
    const TypeInfo* type;
    Object* object;
    std::vector<FieldSource> sources;
    std::set<std::string> unreadable;  // fields that had a problem of their own
  };

  void Problem(const std::string& place, const std::string& what) {
    problems_.push_back(place + ": " + what);
  }

  void BuildTree(const nlohmann::json& scene) {
    const File& file = files_.front();
    if (!scene.is_object()) {
      return Problem(file.label, "a scene file should be an object {\"objects\": [...]}");
    }
    for (const auto& [key, value] : scene.items()) {
      if (key != "objects" && key != kComment)
        Problem(file.label, "unknown key \"" + key + "\"" + DidYouMean(key, kSceneKeys));
    }
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) {
      return Problem(file.label, "\"objects\" should be the list of the scene's root objects");
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
      BuildObject((*objects)[i], nullptr, "", i, 0);
    }
  }

  // Builds the object `node` of file `file_index` under `parent`; `parent_path` is the parent's
  // path in that file ("" for the file's roots). Returns the object, or null if none was made.
  Object* BuildObject(const nlohmann::json& node, Object* parent, const std::string& parent_path,
                      std::size_t index, std::size_t file_index) {
    const File& file = files_[file_index];
    // Objects without a usable name are placed by their index among their siblings.
    const std::string by_index = ChildPath(parent_path, "[" + std::to_string(index) + "]");
    if (!node.is_object()) {
      return Problem(file.label + ": " + by_index,
                     "an object should be a JSON object, not " + Describe(node)),
             nullptr;
    }
    if (DepthOf(parent) >= kMaxObjectDepth) return TooDeep(file.label + ": " + by_index), nullptr;
    if (node.contains("prefab")) return PlacePrefab(node, parent, parent_path, index, file_index);
    std::string name = ReadName(node, file.label + ": " + by_index);
    const std::string path = name.empty() ? by_index : ChildPath(parent_path, name);
    const std::string place = file.label + ": " + path;

    Object& object = world_.CreateObject(name, parent);
    if (!parent) roots_.push_back(&object);
    if (parent_path.empty()) file.scope->roots.emplace_back(name, &object);
    CheckKeys(node, kObjectKeys, place);
    ReadPlacement(node, object, place);
    ReadComponentsAndChildren(node, object, path, file_index);
    return &object;
  }

  static std::size_t DepthOf(const Object* parent) {
    std::size_t depth = 0;
    for (const Object* o = parent; o; o = o->Parent()) ++depth;
    return depth;
  }

  // Said once: every object below the limit would otherwise say it again.
  void TooDeep(const std::string& place) {
    if (too_deep_) return;
    too_deep_ = true;
    Problem(place, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                       " levels (prefabs' included); this one and those below it are left out");
  }

  void ReadComponentsAndChildren(const nlohmann::json& node, Object& object,
                                 const std::string& path, std::size_t file_index) {
    const std::string place = files_[file_index].label + ": " + path;
    if (auto components = node.find("components"); components != node.end()) {
      if (!components->is_array()) {
        Problem(place, "components: expected a list of components, got " + Describe(*components));
      } else {
        for (std::size_t i = 0; i < components->size(); ++i) {
          AddComponent((*components)[i], i, object, place, file_index);
        }
      }
    }
    if (auto children = node.find("children"); children != node.end()) {
      if (!children->is_array()) {
        Problem(place, "children: expected a list of objects, got " + Describe(*children));
      } else {
        // Children added by a placed prefab come after the prefab's own.
        const std::size_t first = object.ChildCount();
        for (std::size_t i = 0; i < children->size(); ++i) {
          BuildObject((*children)[i], &object, path, first + i, file_index);
        }
      }
    }
  }

  // {"prefab": "NAME", ...}: the prefab's tree, built in its own file's scope, then what the
  // placing file changes: name, placement, activity, extra components and children, and the
  // values of fields of the prefab's components ("overrides").
  Object* PlacePrefab(const nlohmann::json& node, Object* parent, const std::string& parent_path,
                      std::size_t index, std::size_t file_index) {
    const std::string by_index = ChildPath(parent_path, "[" + std::to_string(index) + "]");
    const std::string outer_label = files_[file_index].label;
    const nlohmann::json& prefab_name = node["prefab"];
    if (!prefab_name.is_string()) {
      return Problem(outer_label + ": " + by_index,
                     "prefab: expected the name of a prefab, got " + Describe(prefab_name)),
             nullptr;
    }
    const std::string name = prefab_name.get<std::string>();
    std::string instance_name;
    if (node.contains("name")) instance_name = ReadName(node, outer_label + ": " + by_index);
    const std::string at = ChildPath(parent_path, instance_name.empty() ? name : instance_name);
    const std::string place = outer_label + ": " + at;
    CheckKeys(node, kInstanceKeys, place);

    std::vector<std::string> chain = files_[file_index].prefab_chain;
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
      chain.push_back(name);
      return Problem(place, "prefab \"" + name + "\" includes itself (" + Join(chain, " > ") + ")"),
             nullptr;
    }
    const PrefabLibrary::Prefab& prefab = prefabs_.Find(name);
    if (prefab.root.is_null()) return Problem(place, prefab.error), nullptr;

    chain.push_back(name);
    files_.push_back({prefab.file + " (placed at " + place + ")", &scopes_.emplace_back(), chain});
    const std::size_t prefab_file = files_.size() - 1;
    const std::size_t first_component = components_.size();
    Object* root = BuildObject(prefab.root, parent, "", index, prefab_file);
    if (!root) return nullptr;

    if (!instance_name.empty()) root->SetName(instance_name);
    if (parent_path.empty()) files_[file_index].scope->roots.emplace_back(root->Name(), root);
    ReadPlacement(node, *root, place);
    ReadComponentsAndChildren(node, *root, at, file_index);
    if (auto overrides = node.find("overrides"); overrides != node.end()) {
      ReadOverrides(*overrides, *root, place, first_component, file_index);
    }
    return root;
  }

  // "overrides": {"Type": {...}, "Child/Path:Type": {...}}: field values for the first component
  // of that type on the instance's root or on the object at that path below it; a "*" in the
  // path stands for every child at that level ("Items/*/Picture:Image").
  void ReadOverrides(const nlohmann::json& overrides, Object& root, const std::string& place,
                     std::size_t first_component, std::size_t file_index) {
    if (!overrides.is_object()) {
      return Problem(place,
                     "overrides: expected {\"Type\" or \"Child/Path:Type\": {fields}}, got " +
                         Describe(overrides));
    }
    for (const auto& [key, values] : overrides.items()) {
      if (key == kComment) continue;
      const std::string at = place + ": overrides \"" + key + "\"";
      const std::size_t colon = key.rfind(':');
      const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
      const std::string type_name = colon == std::string::npos ? key : key.substr(colon + 1);
      const std::vector<Object*> targets = FindBelow(root, path);
      if (targets.empty()) {
        Problem(at, "the prefab has no object \"" + path + "\" below its root");
        continue;
      }
      for (Object* target : targets) {
        const std::string below = PathBelow(root, *target);
        PendingComponent* pending = FindPending(*target, type_name, first_component);
        if (!pending) {
          Problem(at, "\"" + (below.empty() ? root.Name() : below) + "\" has no " + type_name +
                          " component to override");
          continue;
        }
        if (!values.is_object()) {
          Problem(at, "expected an object of field values, got " + Describe(values));
          break;
        }
        const std::string component_place =
            place + (below.empty() ? "" : "/" + below) + ": " + type_name;
        ReadEnabled(values, *pending->component, component_place);
        pending->sources.push_back({&values, files_[file_index].scope, component_place});
      }
    }
  }

  // The objects at `path` below `root` (the root itself for ""): by name the first child of
  // that name, as paths go, and by "*" every child.
  static std::vector<Object*> FindBelow(Object& root, const std::string& path) {
    std::vector<Object*> found = {&root};
    for (std::size_t start = 0; !path.empty() && start <= path.size() && !found.empty();) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      const std::string part = path.substr(start, slash - start);
      std::vector<Object*> next;
      for (Object* object : found) {
        for (Object* child : object->Children()) {
          if (child->IsDestroyed() || (part != "*" && child->Name() != part)) continue;
          next.push_back(child);
          if (part != "*") break;
        }
      }
      found = std::move(next);
      start = slash + 1;
    }
    return found;
  }

  static std::string PathBelow(const Object& root, const Object& object) {
    std::string path;
    for (const Object* o = &object; o && o != &root; o = o->Parent()) {
      path = path.empty() ? o->Name() : o->Name() + "/" + path;
    }
    return path;
  }

  PendingComponent* FindPending(Object& object, const std::string& type_name,
                                std::size_t first_component) {
    const TypeInfo* wanted = world_.types().Find(type_name);
    if (!wanted) return nullptr;
    for (std::size_t i = first_component; i < components_.size(); ++i) {
      PendingComponent& pending = components_[i];
      if (pending.object == &object && pending.type->IsA(*wanted)) return &pending;
    }
    return nullptr;
  }

  void CheckKeys(const nlohmann::json& node, const std::vector<std::string>& keys,
                 const std::string& place) {
    for (const auto& [key, value] : node.items()) {
      if (key != kComment && std::find(keys.begin(), keys.end(), key) == keys.end()) {
        Problem(place, "unknown key \"" + key + "\"" + DidYouMean(key, keys));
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

  // Position, rotation, scale and the active flag, each where the node gives it.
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
      if (HoldsNumber<float>(*rotation)) {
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
    if (auto active = node.find("active"); active != node.end()) {
      if (!active->is_boolean()) {
        Problem(place, "active: expected true or false, got " + Describe(*active));
      } else {
        // Components are not created yet, so this only sets the flag they will see.
        object.SetActive(active->get<bool>());
      }
    }
  }

  void AddComponent(const nlohmann::json& node, std::size_t index, Object& object,
                    const std::string& place, std::size_t file_index) {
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
    ReadEnabled(node, component, place + ": " + name);
    components_.push_back(
        {&component, type, &object, {{&node, files_[file_index].scope, place + ": " + name}}, {}});
  }

  void ReadEnabled(const nlohmann::json& node, Component& component, const std::string& place) {
    auto enabled = node.find("enabled");
    if (enabled == node.end()) return;
    if (!enabled->is_boolean()) {
      Problem(place + ".enabled", "expected true or false, got " + Describe(*enabled));
    } else {
      component.SetEnabled(enabled->get<bool>());
    }
  }

  void ReadFields(PendingComponent& pending) {
    SetBindingOwner(pending.object);
    for (const FieldSource& source : pending.sources) {
      context_.SetScope(source.scope);
      for (const auto& [key, value] : source.values->items()) {
        if (key == "type" || key == "enabled" || key == kComment) continue;
        const std::string place = source.place + "." + key;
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
        if (field->state) {
          Problem(place, "is state, not a scene field");
          continue;
        }
        const std::size_t before = problems_.size();
        context_.SetPlace(place);
        if (!field->read(*pending.component, value, context_)) {
          context_.Error("expected " + field->kind + ", got " + Describe(value));
        }
        if (problems_.size() != before) pending.unreadable.insert(key);
      }
    }
    context_.SetScope(nullptr);
    SetBindingOwner(nullptr);
  }

  // What the code relies on: the rules of each field, and the components a type needs
  // somewhere in the scene.
  void CheckRules() {
    context_.RunLaterChecks();
    for (const PendingComponent& pending : components_) {
      const std::string& place = pending.sources.front().place;
      CheckFieldRules(*pending.component, *pending.type, place, pending.unreadable, problems_,
                      counts_);
      for (const TypeInfo* t = pending.type; t; t = t->base) {
        for (const FieldInfo& field : t->fields) {
          if (field.rules.children.empty() || !field.shape.objects ||
              pending.unreadable.count(field.name)) {
            continue;
          }
          for (const Object* object : field.shape.objects(*pending.component)) {
            for (const ChildRule& rule : field.rules.children) {
              CheckChild(*object, rule, place + "." + field.name);
            }
          }
        }
        for (const ChildRule& rule : t->own_children) CheckChild(*pending.object, rule, place);
        for (std::type_index needed : t->needs_in_scene) {
          if (!InScene(needed, nullptr)) {
            Problem(pending.sources.front().place,
                    "needs a " + TypeName(needed) + " in the scene, and the scene has none");
          }
        }
        for (const auto& [needed, field] : t->fields_in_scene) {
          CheckFieldInScene(needed, field, place);
        }
        for (std::type_index needed : t->needs_on_object) {
          if (!InScene(needed, pending.object)) {
            Problem(pending.sources.front().place, "needs a " + TypeName(needed) +
                                                       " on its object, and \"" +
                                                       pending.object->Name() + "\" has none");
          }
        }
      }
    }
  }

  // A field of every component of `type` in the scene that a component at `place` uses
  // without looking: "name" (set, or every entry set), or "name[N]" (entries 0 to N set).
  void CheckFieldInScene(std::type_index type, const std::string& used, const std::string& place) {
    const TypeInfo* wanted = world_.types().Find(type);
    if (!wanted) return;
    const std::size_t bracket = used.find('[');
    const std::string name = used.substr(0, bracket);
    const std::size_t entries =
        bracket == std::string::npos ? 0 : std::stoul(used.substr(bracket + 1)) + 1;
    for (const PendingComponent& other : components_) {
      if (!other.type->IsA(*wanted) || other.unreadable.count(name)) continue;
      const FieldInfo* field = other.type->FindField(name);
      if (!field) continue;
      const std::size_t size = field->shape.size ? field->shape.size(*other.component) : 1;
      std::vector<std::size_t> unset;
      if (field->shape.unset) unset = field->shape.unset(*other.component);
      if (entries > 0) {
        unset.erase(
            std::remove_if(unset.begin(), unset.end(), [&](std::size_t i) { return i >= entries; }),
            unset.end());
      }
      const std::string uses =
          "uses " + wanted->name + "." + used + " of \"" + other.object->Path() + "\"";
      if (size < entries) {
        Problem(place,
                uses + ", and it holds " + std::to_string(size) + (size == 1 ? " item" : " items"));
      } else if (!unset.empty()) {
        Problem(place, uses + ", and it is not set" +
                           (field->shape.size ? " (item " + std::to_string(unset[0]) + ")" : ""));
      }
    }
  }

  // What the code reaches by child index under `object`: each child on the rule's path is
  // there, carries the components the rule names, and has its name.
  void CheckChild(const Object& object, const ChildRule& rule, const std::string& place) {
    std::vector<const Object*> reached = {&object};
    for (int step : rule.path) {
      std::vector<const Object*> next;
      for (const Object* parent : reached) {
        const std::size_t count = parent->ChildCount();
        if (step == ChildRule::kParent) {
          if (parent->Parent()) {
            next.push_back(parent->Parent());
          } else {
            Problem(place, "\"" + parent->Path() +
                               "\" is a root, and the component uses the object it is under");
          }
        } else if (step == ChildRule::kEveryChild) {
          next.insert(next.end(), parent->Children().begin(), parent->Children().end());
        } else if (const Object* child = parent->Child(static_cast<std::size_t>(step))) {
          next.push_back(child);
        } else {
          Problem(place, "\"" + parent->Path() + "\" has no child " + std::to_string(step) +
                             " (it has " + std::to_string(count) + "), and the component uses it");
        }
      }
      reached = std::move(next);
    }
    for (const Object* child : reached) {
      std::string which = "\"" + child->Path() + "\"";
      if (child != &object && child->Parent()) {
        which += " (child " + std::to_string(child->SiblingIndex()) + " of \"" +
                 child->Parent()->Path() + "\")";
      }
      if (!rule.name.empty() && child->Name() != rule.name) {
        Problem(place, which + " is where the component expects \"" + rule.name +
                           "\" (the children's order matters)");
        continue;
      }
      for (std::type_index type : rule.components) {
        if (!InScene(type, child)) {
          const std::string name = TypeName(type);
          const bool vowel = std::string("AEIOU").find(name.front()) != std::string::npos;
          Problem(place, which + (vowel ? " needs an " : " needs a ") + name + ", and has none");
        }
      }
    }
  }

  // Whether a component of `type` is in the scene, or on `object` when one is given.
  bool InScene(std::type_index type, const Object* object) const {
    const TypeInfo* wanted = world_.types().Find(type);
    return std::any_of(components_.begin(), components_.end(), [&](const PendingComponent& p) {
      if (object && p.object != object) return false;
      return wanted ? p.type->IsA(*wanted) : p.type->cpp_type == type;
    });
  }

  std::string TypeName(std::type_index type) const {
    const TypeInfo* info = world_.types().Find(type);
    return info ? info->name : type.name();
  }

  World& world_;
  PrefabLibrary prefabs_;
  std::deque<PathScope> scopes_;  // a deque: files keep pointers to their scopes
  std::deque<File> files_;        // [0] is the scene's own; a deque, so references stay good
  std::vector<Object*> roots_;
  std::vector<PendingComponent> components_;
  std::vector<std::string> problems_;
  std::vector<CountUse> counts_;
  SceneFieldContext context_;
  bool too_deep_ = false;
};

}  // namespace

SceneBuildResult BuildScene(World& world, const Assets& assets, const nlohmann::json& scene,
                            const std::string& file_label, bool run_lifecycle) {
  return SceneBuilder(world, assets, file_label).Build(scene, run_lifecycle);
}

SceneBuildResult BuildSceneFile(World& world, const Assets& assets, const std::string& folder,
                                const std::string& file, bool run_lifecycle) {
  const std::string path = folder + "/" + file;
  std::string error;
  std::optional<nlohmann::json> scene = ReadJsonFile(path, folder, error);
  if (!scene) return {{path + ": " + error}, {}};
  return BuildScene(world, assets, *scene, path, run_lifecycle);
}

SceneBuildResult CheckSceneFile(TypeRegistry& types, const Assets& assets,
                                const std::string& folder, const std::string& file) {
  World scratch(types);
  return BuildSceneFile(scratch, assets, folder, file, /*run_lifecycle=*/false);
}

}  // namespace engine
