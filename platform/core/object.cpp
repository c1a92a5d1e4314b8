/*
 * Keeps the object tree, its activity and its components in step. An object is held in its
 * parent's child list, or in the World's root list when it has no parent, and the sibling and
 * re-parenting code relies on finding it there. Changes to the active flag or the parent compare
 * activity before and after, and only a real change goes down the tree to the World's Enable and
 * Disable. Attach hooks a new component in and then announces it to the World.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace engine {

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return !destroyed_;
}

void Object::SetActive(bool active) {
  if (active_ == active || destroyed_) return;
  bool was_active = ActiveInHierarchy();
  active_ = active;
  if (ActiveInHierarchy() != was_active) PropagateActive(was_active);
}

// Tells every component under this object that its activity flipped. Children whose own flag
// is off were inactive before and after, so the walk stops at them.
void Object::PropagateActive(bool was_active) {
  bool now_active = !was_active;
  // Loops by index, since a callback may add components and so move the vector's storage.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.IsAlive() || !c.enabled_ || !c.created_) continue;
    if (now_active) {
      world_.Enable(c);
    } else {
      world_.Disable(c);
      // Routines belong to an active object: deactivation ends them.
      world_.routines().StopAll(&c);
    }
    // The nested change has already told the components, so going on would give the rest the older
    // state.
    if (ActiveInHierarchy() != now_active) return;  // a callback flipped it back
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Object* child = children_[i];
    if (child->active_ && !child->destroyed_) child->PropagateActive(was_active);
  }
}

std::vector<Object*>& Object::SiblingList() { return parent_ ? parent_->children_ : world_.roots_; }

void Object::SetParent(Object* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  for (Object* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // World placement is read while the old parent still applies; after the move the same local
  // values may give another.
  Vec3 position = transform_.Position();
  float rotation = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();
  bool was_active = ActiveInHierarchy();

  // SiblingList follows parent_, so the old list must be taken before parent_ changes.
  auto& old_list = SiblingList();
  old_list.erase(std::find(old_list.begin(), old_list.end(), this));
  parent_ = parent;
  SiblingList().push_back(this);

  if (keep_world) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    Vec3 parent_scale = parent ? parent->transform().LossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5; a parent scale of 0 leaves
    // the value undivided.
    auto div = [](float v, float d) { return d == 0 ? v : v / d; };
    transform_.SetLocalScale(
        {div(scale.x, parent_scale.x), div(scale.y, parent_scale.y), div(scale.z, parent_scale.z)});
  }
  if (ActiveInHierarchy() != was_active) PropagateActive(was_active);
}

int Object::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_.roots_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Object::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 5
  // is cut to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Object::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Object* Object::Find(const std::string& path) const {
  const Object* current = this;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Object* next = nullptr;
    // The first child with the name that is not destroyed wins, with no turning back: if it lacks
    // the next name in the path, a later namesake is not tried.
    for (Object* child : current->children_) {
      if (!child->destroyed_ && child->name_ == part) {
        next = child;
        break;
      }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(current == this ? nullptr : current);
}

Component& Object::Attach(std::unique_ptr<Component> component, std::type_index type) {
  Component& c = *component;
  c.object_ = this;
  c.type_ = world_.types().Find(type);
  components_.push_back(std::move(component));
  // Comes last, so that the World gets a component whose object and type are already set.
  world_.Created(c);
  return c;
}

}  // namespace engine
