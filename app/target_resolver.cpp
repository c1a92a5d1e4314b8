/*
 * Turns the text of a script target into one object of the world, or into an error that says why
 * it could not. The head of the text picks a single object by path, name, component type or button
 * binding, and the rest walks down through its children. Searches by name, type and binding gather
 * matches from the candidates and leave it to one shared check to insist on exactly one. The
 * active_only filter applies to those searches, not to the children walked through afterwards.
 */
#include "app/target_resolver.h"

#include <vector>

#include "app/number_text.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"

namespace cakeparty {
namespace {

using engine::Object;
using engine::World;

std::vector<Object*> Candidates(World& world, bool active_only) {
  std::vector<Object*> found;
  world.ForEachObject([&](Object& o) {
    if (!active_only || o.ActiveInHierarchy()) found.push_back(&o);
  });
  return found;
}

// `what` must read well after both "is" and "are". Two active objects named Bowl give: 2 active
// objects are named "Bowl": followed by both paths.
TargetLookup Unique(const std::vector<Object*>& matches, const std::string& what,
                    bool active_only) {
  const char* kind = active_only ? "active object" : "object";
  if (matches.size() == 1) return {matches[0], ""};
  if (matches.empty()) return {nullptr, std::string("no ") + kind + " is " + what};
  std::string paths;
  for (Object* o : matches) paths += (paths.empty() ? "" : ", ") + o->Path();
  return {nullptr, std::to_string(matches.size()) + " " + kind + "s are " + what + ": " + paths};
}

TargetLookup ByType(World& world, const std::string& type, bool active_only) {
  std::vector<Object*> matches;
  for (Object* o : Candidates(world, active_only)) {
    for (const auto& c : o->Components()) {
      // Only the component's own type name is compared, so a base type's name does not find a
      // derived component. Leaving the loop at the first match counts an object once even if it
      // carries two such components.
      if (c->IsAlive() && c->type() && c->type()->name == type) {
        matches.push_back(o);
        break;
      }
    }
  }
  return Unique(matches, "carrying a " + type, active_only);
}

TargetLookup ByOperation(World& world, const std::string& signature, bool active_only) {
  std::vector<Object*> matches;
  // With a parenthesis the whole signature must match; without one only the operation name is
  // compared. If three buttons are bound to SelectCake with different arguments, #SelectCake is
  // ambiguous while #SelectCake(2) finds one.
  bool with_arg = signature.find('(') != std::string::npos;
  for (Object* o : Candidates(world, active_only)) {
    auto* button = o->GetComponent<engine::Button>();
    if (!button) continue;
    for (const engine::OperationBinding& b : button->OnClick()) {
      if ((with_arg ? b.Signature() : b.operation) == signature) {
        matches.push_back(o);
        break;
      }
    }
  }
  return Unique(matches, "a button bound to " + signature, active_only);
}

TargetLookup ByName(World& world, const std::string& name, bool active_only) {
  std::vector<Object*> matches;
  for (Object* o : Candidates(world, active_only)) {
    if (o->Name() == name) matches.push_back(o);
  }
  return Unique(matches, "named \"" + name + "\"", active_only);
}

// Follows "name/[2]/name" below `object`.
TargetLookup Descend(Object* object, const std::string& path, const std::string& target) {
  // For "[2]/Icon" the first slash is at 3, so the parts are "[2]" and, from 4 on, "Icon". A
  // trailing slash adds no part, and an empty path returns the object itself.
  std::size_t start = 0;
  while (object && start < path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
    Object* next = nullptr;
    // "[]" is too short to hold an index and is looked up as a name.
    if (part.size() > 2 && part.front() == '[' && part.back() == ']') {
      std::uint64_t index = 0;
      // [abc] or an index beyond any count is no child, as [9] of five children is.
      if (ReadCount(part.substr(1, part.size() - 2), index) && index < object->ChildCount()) {
        next = object->Child(static_cast<std::size_t>(index));
      }
      if (!next) {
        return {nullptr, "\"" + object->Path() + "\" has " + std::to_string(object->ChildCount()) +
                             " children, so no child " + part + " (in " + target + ")"};
      }
    } else {
      for (Object* child : object->Children()) {
        // The first child with the name that is not destroyed is taken, so namesakes among
        // siblings are no error here, as they are for the head of a target.
        if (!child->IsDestroyed() && child->Name() == part) {
          next = child;
          break;
        }
      }
      if (!next) {
        return {nullptr,
                "\"" + object->Path() + "\" has no child \"" + part + "\" (in " + target + ")"};
      }
    }
    object = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return {object, ""};
}

}  // namespace

TargetLookup FindTarget(World& world, const std::string& target, bool active_only) {
  if (target.empty()) return {nullptr, "an empty target"};
  if (target[0] == '@' || target[0] == '#') {
    // The head ends at the first '/' outside an argument's parentheses.
    int depth = 0;
    // In "#Open(a/b)/[0]" the slash inside the parentheses is passed over at depth 1 and the one
    // at index 10 ends the head, leaving "Open(a/b)" to search for and "[0]" to descend.
    std::size_t end = target.size();
    for (std::size_t i = 0; i < target.size(); ++i) {
      if (target[i] == '(') ++depth;
      if (target[i] == ')') --depth;
      if (target[i] == '/' && depth == 0) {
        end = i;
        break;
      }
    }
    std::string head = target.substr(1, end - 1);
    TargetLookup found =
        target[0] == '@' ? ByType(world, head, active_only) : ByOperation(world, head, active_only);
    if (!found.object || end == target.size()) return found;
    return Descend(found.object, target.substr(end + 1), target);
  }
  // The full path is tried first, so it wins over any name match, and active_only is not applied
  // to what it finds.
  if (Object* by_path = world.Find(target)) return {by_path, ""};
  std::size_t slash = target.find('/');
  // Next the first part is taken as a name to be found anywhere in the world: "Bowl/Spoon" works
  // for a Bowl that is not at the root. Without a slash the whole text is the name.
  TargetLookup found = ByName(world, target.substr(0, slash), active_only);
  if (!found.object || slash == std::string::npos) {
    if (!found.object && slash != std::string::npos) {
      found.error = "no object at the path \"" + target + "\", and " + found.error;
    }
    return found;
  }
  return Descend(found.object, target.substr(slash + 1), target);
}

// When both searches fail, the error of the wider one is returned. Two active namesakes remain an
// error, because the second search counts them as well.
TargetLookup FindTargetAnywhere(World& world, const std::string& target) {
  TargetLookup active = FindTarget(world, target, /*active_only=*/true);
  if (active.object) return active;
  return FindTarget(world, target, /*active_only=*/false);
}

engine::Vec3 AimPoint(const Object& object) {
  if (auto* collider = object.GetComponent<engine::BoxCollider>();
      collider && collider->Enabled()) {
    engine::BoxCollider::Box box = collider->WorldBox();
    // A box without width gives no usable centre, so the object's position is used, as it is for a
    // missing or disabled collider. A box from (1, 0) to (3, 2) gives (2, 1).
    if (box.max_x > box.min_x) {
      return {(box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2, 0};
    }
  }
  return object.transform().Position();
}

}  // namespace cakeparty
