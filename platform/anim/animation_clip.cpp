/*
 * Evaluates keyframe tracks at a given time and writes the results to scene objects. ApplyPose
 * goes track by track: Sample finds the keys around the time and blends or holds them, then Apply
 * writes that value to the property the track names. Sampling reads the track alone and needs its
 * keys sorted by time.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// An on/off state or a sprite has no halfway value, so such tracks hold the earlier key even when
// their interpolation says linear.
bool Steps(const AnimationTrack& track) {
  return track.interpolation == KeyInterpolation::kStep ||
         track.property == AnimatedProperty::kActive || track.property == AnimatedProperty::kSprite;
}

// Colour and alpha go to the target's picture, or its text when it has no picture.
template <class F>
void Tint(Object& target, F&& paint) {
  if (Image* image = target.GetComponent<Image>()) {
    paint(*image);
  } else if (Text* text = target.GetComponent<Text>()) {
    paint(*text);
  }
}

Vec3 Placed(Vec3 current, const AnimationKey& key, int dimensions) {
  const auto& v = key.value;
  if (dimensions == 1) return {v[0], v[0], current.z};
  return {v[0], v[1], dimensions == 3 ? v[2] : current.z};
}

}  // namespace

AnimationKey AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  // Finds the first key strictly later than time, so of several keys at the same time the last
  // wins, and the division below never has a zero divisor.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const AnimationKey& key) { return t < key.time; });
  if (after == keys.begin()) return keys.front();
  if (after == keys.end()) return keys.back();
  const AnimationKey& from = *(after - 1);
  if (Steps(*this)) return from;
  // Keys at 1 s and 3 s sampled at 1.5 s give f = 0.25, so values 0 and 90 blend to 22.5.
  const float f = (time - from.time) / (after->time - from.time);
  AnimationKey key = from;
  key.time = time;
  for (std::size_t i = 0; i < key.value.size(); ++i) {
    key.value[i] = Lerp(from.value[i], after->value[i], f);
  }
  return key;
}

void AnimationTrack::Apply(const AnimationKey& key) const {
  Object* object = target.get();
  if (!object) return;
  Transform& t = object->transform();
  const auto& v = key.value;
  switch (property) {
    case AnimatedProperty::kPosition:
      t.SetLocalPosition(Placed(t.LocalPosition(), key, dimensions));
      break;
    case AnimatedProperty::kRotation:
      t.SetLocalRotation(v[0]);
      break;
    case AnimatedProperty::kScale:
      t.SetLocalScale(Placed(t.LocalScale(), key, dimensions));
      break;
    case AnimatedProperty::kColor:
      Tint(*object, [&](auto& c) { c.SetColor({v[0], v[1], v[2], v[3]}); });
      break;
    case AnimatedProperty::kAlpha:
      Tint(*object, [&](auto& c) { c.SetAlpha(v[0]); });
      break;
    case AnimatedProperty::kActive:
      object->SetActive(v[0] > 0.5f);
      break;
    case AnimatedProperty::kSprite:
      if (Image* image = object->GetComponent<Image>()) image->SetSprite(key.sprite);
      break;
  }
}

void AnimationClip::ApplyPose(float time) const {
  for (const AnimationTrack& track : tracks) track.Apply(track.Sample(time));
}

}  // namespace engine
