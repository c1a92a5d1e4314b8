/*
 * Owns the objects and drives their components through creation, enabling, starting, updating and
 * destruction. Destruction has two stages: Destroy runs the callbacks and marks things dead, and
 * Sweep later frees the memory, so pointers held by a running loop stay valid until then.
 * Callbacks may create, disable or destroy components, which is why the loops here work on
 * detached queues, weak references or indexes. An enabled component gets no update until RunStarts
 * has started it.
 */
#include "platform/core/world.h"

#include <algorithm>

namespace engine {

World::World(TypeRegistry& types) : types_(types) {}

World::~World() {
  DestroyAll();
  Sweep();
}

Object& World::CreateObject(const std::string& name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, name));
  Object& object = *objects_.back();
  object.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(&object);
  return object;
}

// While the lifecycle is suspended the component just waits in the queue, and ResumeLifecycle runs
// its callbacks.
void World::Created(Component& component) {
  if (suspended_ > 0) {
    pending_create_.push_back(&component);
    return;
  }
  component.created_ = true;
  component.OnCreate();
  if (component.IsActiveAndEnabled()) Enable(component);
}

void World::ResumeLifecycle() {
  // Suspensions nest: just the call that brings the count to 0 goes on.
  if (suspended_ == 0 || --suspended_ > 0) return;
  std::vector<Component*> pending = std::move(pending_create_);
  pending_create_.clear();
  // An OnCreate may destroy a component still waiting its turn; the Ref then reads as null.
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (auto& ref : refs) {
    if (Component* c = ref.get()) {
      c->created_ = true;
      c->OnCreate();
    }
  }
  // A second pass, so the whole batch has had its OnCreate before the first OnEnable of the batch
  // runs here.
  for (auto& ref : refs) {
    if (Component* c = ref.get(); c && c->IsActiveAndEnabled()) Enable(*c);
  }
}

void World::Enable(Component& component) {
  if (component.live_enabled_) return;
  component.live_enabled_ = true;
  if (component.wants_update_) updaters_.push_back(&component);
  if (!component.started_ && !component.start_queued_) {
    component.start_queued_ = true;
    start_queue_.push_back(&component);
  }
  component.OnEnable();
}

void World::Disable(Component& component) {
  if (!component.live_enabled_) return;
  component.live_enabled_ = false;
  // The slot is nulled, not erased, because RunUpdates may be walking the list by index.
  std::replace(updaters_.begin(), updaters_.end(), &component, static_cast<Component*>(nullptr));
  component.OnDisable();
}

void World::RunStarts() {
  // Components enabled by a start wait for the next frame's pass.
  std::vector<Component*> queue = std::move(start_queue_);
  start_queue_.clear();
  std::vector<Ref<Component>> refs(queue.begin(), queue.end());
  for (auto& ref : refs) {
    Component* c = ref.get();
    if (!c) continue;
    c->start_queued_ = false;
    if (c->started_) continue;
    if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
    c->started_ = true;
    c->OnStart();
  }
}

void World::RunUpdates(double delta) {
  // The count is fixed up front, so components enabled during this pass get their first update in
  // the next one.
  std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->live_enabled_) c->OnUpdate(delta);
  }
  std::erase(updaters_, nullptr);
}

void World::Destroy(Object& object) {
  if (object.destroyed_) return;
  DestroyTree(object);
  has_dead_ = true;
}

void World::DestroyTree(Object& object) {
  if (object.destroyed_) return;
  // Children go before their parent's own components. The size is read again at each step, so a
  // child added by a callback is reached too.
  for (std::size_t i = 0; i < object.children_.size(); ++i) DestroyTree(*object.children_[i]);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    DestroyComponent(*object.components_[i]);
  }
  object.destroyed_ = true;
  object.MarkDead();
}

void World::Destroy(Component& component) {
  DestroyComponent(component);
  has_dead_ = true;
}

void World::DestroyComponent(Component& c) {
  if (!c.IsAlive()) return;
  // OnDisable comes before OnDestroy, and the component is marked dead after the hooks, so
  // references to it still resolve in those callbacks.
  if (c.live_enabled_) Disable(c);
  routines_.StopAll(&c);
  delayed_calls_.CancelAll(&c);
  if (c.created_) c.OnDestroy();
  for (const ComponentHook& hook : destroyed_hooks_) hook(c);
  c.MarkDead();
  std::erase(start_queue_, &c);
  std::erase(pending_create_, &c);
}

void World::DestroyAll() {
  for (std::size_t i = 0; i < roots_.size(); ++i) Destroy(*roots_[i]);
}

void World::Sweep() {
  if (!has_dead_) return;
  has_dead_ = false;
  for (auto& object : objects_) {
    if (!object->destroyed_) {
      std::erase_if(object->components_, [](const auto& c) { return !c->IsAlive(); });
    }
    // Pointers to dead objects are dropped from children and roots first, since these tests read
    // the objects that the last erase frees.
    std::erase_if(object->children_, [](Object* child) { return child->destroyed_; });
  }
  std::erase_if(roots_, [](Object* o) { return o->destroyed_; });
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

Object* World::Find(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  // For "A/B/C" the head is "A" and the root searches for "B/C". If it has no such child, the next
  // root named "A" is tried.
  for (Object* root : roots_) {
    if (root->destroyed_ || root->Name() != head) continue;
    if (slash == std::string::npos) return root;
    if (Object* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
