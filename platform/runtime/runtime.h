#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/back_key.h"
#include "platform/input/camera.h"
#include "platform/input/key_listeners.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/app_services.h"
#include "platform/tween/tween_engine.h"

namespace engine {

struct RuntimeOptions {
  std::unique_ptr<Assets> assets;      // empty catalogue if null
  std::unique_ptr<Prefs> prefs;        // in memory if null
  std::unique_ptr<AudioDevice> audio;  // a silent recorder if null
  std::optional<std::uint64_t> seed;   // from the clock if unset
  std::string first_scene;             // by name or alias; build index 0 if empty
  // The device's languages, most wanted first ("de_DE", "fr"); English if none is the game's.
  std::vector<std::string> preferred_languages;
};

// The engine: the world of objects and every service its components use, run one frame at a
// time in a fixed order (input, updates, physics, routines, tweens, delayed calls). Drawing is
// the backend's, after Frame returns.
class Runtime {
 public:
  static constexpr const char* kLocaleFolder = "locale";

  Runtime(TypeRegistry& types, RuntimeOptions options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // Reads the catalogues of the asset folder's locale/ in the language chosen (a grown-up's
  // choice kept in the preferences, else the first preferred one the game has), then the
  // scene list, and requests the first scene (the options' first_scene, else build index 0).
  // Returns the problems found (none: ready to run).
  std::vector<std::string> Boot();

  // One frame: `real_delta` seconds since the last (clamped, then scaled). A scene load that
  // was requested takes effect first. False if a scene could not be built.
  bool Frame(double real_delta);

  World& world() { return world_; }
  Trace& trace() { return world_.trace(); }
  const Assets& assets() const { return *assets_; }
  SceneManager& scenes() { return scenes_; }
  TweenEngine& tweens() { return tweens_; }
  Physics& physics() { return physics_; }
  PointerInput& input() { return input_; }
  BackKey& back_key() { return back_key_; }
  DigitKeys& digit_keys() { return digit_keys_; }
  Camera& camera() { return camera_; }
  AudioSystem& audio() { return audio_; }
  Prefs& prefs() { return *prefs_; }
  AppServices& app() { return app_; }

 private:
  std::vector<std::string> LoadCatalogue();

  World world_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Prefs> prefs_;
  AppServices app_;
  AudioSystem audio_;
  Camera camera_;
  PointerInput input_;
  BackKey back_key_;
  DigitKeys digit_keys_;
  Physics physics_;
  TweenEngine tweens_;
  SceneManager scenes_;
  std::string first_scene_;
  std::vector<std::string> preferred_languages_;
};

// Adds every component type of the runtime (Image, Text, Button, BoxCollider, Animator,
// TweenAnimation, ParticleEffect, AudioSource) to a registry.
void RegisterPlatformTypes(TypeRegistry& types);

}  // namespace engine
