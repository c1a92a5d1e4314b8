#pragma once

#include "game/drag/drag.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace engine {
class AudioSource;
class ParticleEffect;
class TweenAnimation;
class Object;
}  // namespace engine

namespace game {

class IngredientsMixing;

// The pour pattern of the flour, the milk and the baking powder: carried onto the bowl, the
// item hops onto its pouring pose, pours (a stream, a sound, a layer growing in the bowl),
// turns upright, goes back to its shelf place and tells the director. Each kind says what
// differs.
class PourDrag : public Drag {
 public:
  static constexpr double kArriveSeconds = 1;
  static constexpr double kStreamStarts = 1.5;  // after the contact
  static constexpr double kStreamSeconds = 2;
  static constexpr double kUprightSeconds = 0.5;
  static constexpr double kReportDelay = 1;

  // A lid comes off at the press that picks the item up and goes back on at the release (not
  // when the release sends the item to the bowl by itself).
  void HandlePress() override;
  void HandleRelease() override;
  void OnTriggerEnter(engine::BoxCollider& other) override;

 protected:
  struct Pour {
    engine::Object* pose;  // anchor: position and rotation of the pour
    engine::Object* indicator;
    engine::ParticleEffect* stream;
    engine::AudioSource* sound;
    engine::Object* layer;
    engine::TweenAnimation* shake = nullptr;  // played only while pouring
    bool sound_again_at_end = false;          // instead of stopping it
    double report_delay = kReportDelay;
    void (IngredientsMixing::*report)() = nullptr;
  };
  virtual IngredientsMixing& Director() const = 0;
  virtual engine::Object* Lid() const { return nullptr; }
  virtual Pour Settings() const = 0;
  // The kind's step routine; each names its own and returns PourIntoBowl().
  virtual engine::Routine Routine() = 0;
  engine::Routine PourIntoBowl();
};

}  // namespace game
