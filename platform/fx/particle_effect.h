#pragma once

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/fx/particle_settings.h"

namespace engine {

struct Sprite;

// One live particle, as a renderer draws it: the sprite centred at `position` (world units,
// in the world or in the effect's own space, see ParticleEffect::WorldSpace), `size` units
// across, turned `rotation` degrees, its width times `flip` (a piece of paper tumbling shows its
// edge at 0 and its back below it), tinted `color`.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;
  float spin = 0;
  float tumble_phase = 0;  // radians
  float tumble = 0;        // radians a second
  float flip = 1;
  Color tint;  // its pick of the palette
  Color color;
};

// CPU particles: emitted at a rate and in bursts for `duration` seconds (again and again when
// looping), each flying off at a random speed and direction, pulled by gravity, slowed by the
// air (`drag`), spinning and tumbling, and changing size and colour over its life. Each particle
// takes one colour of the `palette` at random, which its start-to-end colour then tints, and
// starts at a random point of the emitter's `area` (a point when it has none). Random draws come
// from the world's generator, so a seeded run repeats. The particles live in a pool of
// max_particles, made once.
class ParticleEffect : public Component {
 public:
  static void Reflect(TypeBuilder<ParticleEffect>& type);
  ParticleEffect() { WantUpdates(); }

  // Starts emitting from the beginning of a cycle; particles alive already carry on. Tells the
  // trace ("particles").
  void Play();
  // Ends emission; live particles finish their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  // Emitting (played, not stopped, and within the duration or looping).
  bool IsPlaying() const { return emitting_; }
  // Emitting or with particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  // The live particles, oldest first (drawn first, so newer ones are in front).
  const std::vector<Particle>& Particles() const { return particles_; }
  // Where a particle is in the world, whichever space it lives in.
  Vec3 WorldPosition(const Particle& particle) const;

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  // World-space particles stay where they were emitted when the effect moves; the others move
  // with it (their positions, velocities and gravity are in the effect's own space).
  bool WorldSpace() const { return world_space_; }

  // Settings, for effects built by code (the scene files set the rest).
  void SetRate(float per_second) { rate_ = per_second; }
  void SetLifetime(FloatRange seconds) { lifetime_ = seconds; }
  void SetSpeed(FloatRange units_per_second) { speed_ = units_per_second; }
  void SetSizes(float start, float end);
  void SetColors(Color start, Color end);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(double delta) override;

 private:
  void Age(float delta);
  void Emit(double delta);
  void EmitBetween(double from, double to);
  void Spawn(int count);
  void Dress(Particle& particle) const;
  void ReservePool();

  const Sprite* sprite_ = nullptr;
  bool play_on_start_ = true;
  bool loop_ = true;
  float duration_ = 5;
  float rate_ = 10;
  std::vector<ParticleBurst> bursts_;
  int max_particles_ = 100;
  FloatRange lifetime_{1, 1};
  FloatRange speed_{1, 1};
  float direction_ = 90;
  float spread_ = 0;
  Vec2 gravity_{0, 0};
  float start_size_ = 0.2f;
  float end_size_ = 0.2f;
  Color start_color_;
  Color end_color_;
  FloatRange spin_{0, 0};
  FloatRange tumble_{0, 0};  // turns a second, either way
  float drag_ = 0;           // the share of its speed a particle loses a second, as a rate
  std::vector<Color> palette_;
  Vec2 area_{0, 0};
  bool world_space_ = false;

  std::vector<Particle> particles_;
  bool emitting_ = false;
  double elapsed_ = 0;        // seconds into the current cycle
  double owed_ = 0;           // fraction of a particle the rate has built up
  bool cycle_start_ = false;  // bursts at the cycle's first instant are still due
};

}  // namespace engine
