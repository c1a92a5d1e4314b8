#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/text/catalogue.h"
#include "platform/time/clock.h"
#include "platform/time/delayed_calls.h"
#include "platform/time/random.h"
#include "platform/time/routine_scheduler.h"

namespace engine {

class TweenEngine;
class Physics;
class PointerInput;
class Camera;
class AudioSystem;
class BackKey;
template <typename... Args>
class KeyListeners;
using DigitKeys = KeyListeners<int>;
class SceneManager;
class Prefs;
class AppServices;
class Assets;

// The objects of the running scene and the services their components reach. The World owns
// the objects and drives the component lifecycle; the Runtime owns the services, runs the
// frame, and plugs the services in here so that components can find them.
class World {
 public:
  explicit World(TypeRegistry& types);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // Creates an object at the end of `parent`'s children (or of the roots). Its components
  // are created and enabled as they are added (unless the lifecycle is suspended, below); they
  // start in the next RunStarts, which opens each frame right after a pending scene load, or
  // in the first one after they become active and enabled.
  Object& CreateObject(const std::string& name, Object* parent = nullptr);
  // Destroys the object, its children and their components now: they read as none from here
  // on, and their memory is swept after the frame's walk.
  void Destroy(Object& object);
  void Destroy(Component& component);
  void DestroyAll();

  const std::vector<Object*>& Roots() const { return roots_; }
  // An object by path from the roots ("Canvas/Panel"); null if none.
  Object* Find(const std::string& path) const;
  // Visits every live object, parents before children, in drawing order.
  template <class F>
  void ForEachObject(F&& visit) const;

  // While suspended, components added to objects are not created or started; a scene loader
  // suspends, builds the whole tree, sets every field, then resumes (OnCreate, then OnEnable).
  void SuspendLifecycle() { ++suspended_; }
  void ResumeLifecycle();

  // Frame phases, called by the Runtime in order.
  void RunStarts();
  void RunUpdates(double delta);
  void Sweep();

  TypeRegistry& types() { return types_; }
  GameClock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayed_calls() { return delayed_calls_; }
  Random& random() { return random_; }
  Trace& trace() { return trace_; }
  // The game's words in the language in use; English keys read as themselves until loaded.
  Catalogue& catalogue() { return catalogue_; }
  const Catalogue& catalogue() const { return catalogue_; }

  // Services the Runtime plugs in; a World made for a unit test may leave some out.
  TweenEngine& tweens() const { return *tweens_; }
  Physics& physics() const { return *physics_; }
  PointerInput& input() const { return *input_; }
  BackKey& back_key() const { return *back_key_; }
  DigitKeys& digit_keys() const { return *digit_keys_; }
  Camera& camera() const { return *camera_; }
  AudioSystem& audio() const { return *audio_; }
  SceneManager& scenes() const { return *scenes_; }
  Prefs& prefs() const { return *prefs_; }
  AppServices& app() const { return *app_; }
  Assets& assets() const { return *assets_; }
  bool HasPhysics() const { return physics_ != nullptr; }

  void SetTweens(TweenEngine* s) { tweens_ = s; }
  void SetPhysics(Physics* s) { physics_ = s; }
  void SetInput(PointerInput* s) { input_ = s; }
  void SetBackKey(BackKey* s) { back_key_ = s; }
  void SetDigitKeys(DigitKeys* s) { digit_keys_ = s; }
  void SetCamera(Camera* s) { camera_ = s; }
  void SetAudio(AudioSystem* s) { audio_ = s; }
  void SetScenes(SceneManager* s) { scenes_ = s; }
  void SetPrefs(Prefs* s) { prefs_ = s; }
  void SetApp(AppServices* s) { app_ = s; }
  void SetAssets(Assets* s) { assets_ = s; }

  // Hooks for services that keep per-component or per-object state (colliders, tweens).
  using ComponentHook = std::function<void(Component&)>;
  void OnComponentDestroyed(ComponentHook hook) { destroyed_hooks_.push_back(std::move(hook)); }

 private:
  friend class Object;
  friend class Component;

  void Created(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void DestroyTree(Object& object);
  void DestroyComponent(Component& component);

  TypeRegistry& types_;
  GameClock clock_;
  RoutineScheduler routines_;
  DelayedCalls delayed_calls_;
  Random random_;
  Trace trace_;
  Catalogue catalogue_;

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Object*> roots_;
  std::vector<Component*> pending_create_;
  std::vector<Component*> start_queue_;
  std::vector<Component*> updaters_;
  bool has_dead_ = false;
  int suspended_ = 0;
  std::vector<ComponentHook> destroyed_hooks_;

  TweenEngine* tweens_ = nullptr;
  Physics* physics_ = nullptr;
  PointerInput* input_ = nullptr;
  BackKey* back_key_ = nullptr;
  DigitKeys* digit_keys_ = nullptr;
  Camera* camera_ = nullptr;
  AudioSystem* audio_ = nullptr;
  SceneManager* scenes_ = nullptr;
  Prefs* prefs_ = nullptr;
  AppServices* app_ = nullptr;
  Assets* assets_ = nullptr;
};

template <class F>
void World::ForEachObject(F&& visit) const {
  struct Walk {
    static void Visit(Object* o, F& f) {
      if (o->IsDestroyed()) return;
      f(*o);
      for (std::size_t i = 0; i < o->ChildCount(); ++i) Visit(o->Child(i), f);
    }
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) Walk::Visit(roots_[i], visit);
}

}  // namespace engine
