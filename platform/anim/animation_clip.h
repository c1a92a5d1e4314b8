#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/operation_binding.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace engine {

class Object;
struct Sprite;

enum class AnimatedProperty { kPosition, kRotation, kScale, kColor, kAlpha, kActive, kSprite };
enum class KeyInterpolation { kLinear, kStep };

template <>
struct EnumNames<AnimatedProperty> {
  static constexpr std::pair<const char*, AnimatedProperty> values[] = {
      {"position", AnimatedProperty::kPosition}, {"rotation", AnimatedProperty::kRotation},
      {"scale", AnimatedProperty::kScale},       {"color", AnimatedProperty::kColor},
      {"alpha", AnimatedProperty::kAlpha},       {"active", AnimatedProperty::kActive},
      {"sprite", AnimatedProperty::kSprite}};
};

template <>
struct EnumNames<KeyInterpolation> {
  static constexpr std::pair<const char*, KeyInterpolation> values[] = {
      {"linear", KeyInterpolation::kLinear}, {"step", KeyInterpolation::kStep}};
};

// One keyframe. Numbers sit in `value` in the order the property names them: x, y, z for
// position and scale, degrees for rotation, r, g, b, a for colour, the alpha, or 1 and 0 for
// active; a sprite key names its sprite instead.
struct AnimationKey {
  float time = 0;
  std::array<float, 4> value{};
  const Sprite* sprite = nullptr;
};

// The keys of one property of one object, the animator's own or a descendant of it.
struct AnimationTrack {
  std::string path;  // relative to the animator's object; empty for the object itself
  Ref<Object> target;
  AnimatedProperty property = AnimatedProperty::kPosition;
  KeyInterpolation interpolation = KeyInterpolation::kLinear;
  // Position and scale keys written [x, y] leave z alone (2); [x, y, z] set it (3); a scale
  // written as one number sets x and y alike (1).
  int dimensions = 2;
  std::vector<AnimationKey> keys;  // by time

  // The key values at `time`: held before the first key and after the last; active and sprite
  // keys always step.
  AnimationKey Sample(float time) const;
  // Writes a sampled value to the target, if it is still there.
  void Apply(const AnimationKey& key) const;
};

// Something to call when the clip's time passes `time`: an operation of the animator's own
// object.
struct AnimationEvent {
  float time = 0;
  OperationBinding call;
};

// A named state of an Animator. Scene files write it as
//   {"name": "loadingStart", "length": 1.0, "loop": false,
//    "tracks": [{"path": "Child/Path", "property": "rotation", "interpolation": "linear",
//                "keys": [[0, 0], [1, 90]]}],
//    "events": [{"time": 0.9, "operation": "AnimatorOff", "arg": 1}]}
// "length" defaults to the time of the last key or event; "path" to the animator's own object.
struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time

  // Sets the pose of every track at `time`.
  void ApplyPose(float time) const;
};

// Track paths resolve against the binding owner (the object whose Animator is being read);
// unknown paths, bad keys and events outside the clip are reported through the context.
template <>
struct FieldCodec<AnimationClip> {
  static constexpr const char* kind =
      "an animation state {\"name\", \"length\", \"loop\", \"tracks\", \"events\"}";
  static bool Read(const nlohmann::json& v, AnimationClip& out, FieldContext& ctx);
  static nlohmann::json Write(const AnimationClip& value);
};

}  // namespace engine
