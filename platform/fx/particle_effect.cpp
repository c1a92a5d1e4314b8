#include "platform/fx/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {
namespace {
constexpr float kTurn = 360 * kDegToRad;
// However many a scene asks for: a pool for max_particles 2000000000 is more memory than
// there is, and a rate of 1e30 a second is no count of particles.
constexpr int kMostParticles = 10000;
}  // namespace

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& type) {
  type.Property("sprite", &ParticleEffect::GetSprite, &ParticleEffect::SetSprite)
      .Field("play_on_start", &ParticleEffect::play_on_start_)
      .Field("loop", &ParticleEffect::loop_)
      .Field("duration", &ParticleEffect::duration_)
      .Field("rate", &ParticleEffect::rate_)
      .Field("bursts", &ParticleEffect::bursts_)
      .Field("max_particles", &ParticleEffect::max_particles_)
      .Field("lifetime", &ParticleEffect::lifetime_)
      .Field("speed", &ParticleEffect::speed_)
      .Field("direction", &ParticleEffect::direction_)
      .Field("spread", &ParticleEffect::spread_)
      .Field("gravity", &ParticleEffect::gravity_)
      .Field("start_size", &ParticleEffect::start_size_)
      .Field("end_size", &ParticleEffect::end_size_)
      .Field("start_color", &ParticleEffect::start_color_)
      .Field("end_color", &ParticleEffect::end_color_)
      .Field("spin", &ParticleEffect::spin_)
      .Field("tumble", &ParticleEffect::tumble_)
      .Field("drag", &ParticleEffect::drag_)
      .Field("palette", &ParticleEffect::palette_)
      .Field("area", &ParticleEffect::area_)
      .Field("world_space", &ParticleEffect::world_space_)
      .State("emitting", &ParticleEffect::emitting_)
      .State("particles", &ParticleEffect::AliveCount)
      .Operation("Play", &ParticleEffect::Play)
      .Operation("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::OnEnable() {
  if (play_on_start_) Play();
}

// A hidden effect shows nothing, and shows it again from the start when it is back.
void ParticleEffect::OnDisable() {
  Stop();
  Clear();
}

void ParticleEffect::Play() {
  world().trace().Emit("particles", {{"name", object().Name()}});
  ReservePool();
  emitting_ = true;
  elapsed_ = 0;
  owed_ = 0;
  cycle_start_ = true;
}

void ParticleEffect::Stop() { emitting_ = false; }
void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::OnUpdate(double delta) {
  Age(static_cast<float>(delta));
  if (emitting_) Emit(delta);
}

Vec3 ParticleEffect::WorldPosition(const Particle& particle) const {
  Vec3 p{particle.position.x, particle.position.y, 0};
  return world_space_ ? p : transform().TransformPoint(p);
}

void ParticleEffect::Age(float delta) {
  // With drag, the velocity follows its exact curve towards gravity / drag (the speed a piece of
  // paper falls at), so that neither a long frame nor the frame rate changes the flight.
  const float kept = drag_ > 0 ? std::exp(-drag_ * delta) : 1.0f;
  const float pull = drag_ > 0 ? (1 - kept) / drag_ : delta;
  for (Particle& p : particles_) {
    p.age += delta;
    p.velocity.x = p.velocity.x * kept + gravity_.x * pull;
    p.velocity.y = p.velocity.y * kept + gravity_.y * pull;
    p.position.x += p.velocity.x * delta;
    p.position.y += p.velocity.y * delta;
    p.rotation += p.spin * delta;
    p.tumble_phase += p.tumble * delta;
    Dress(p);
  }
  // In place, keeping the order: the pool never grows or shrinks its storage.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Runs the emission clock through `delta`, cycle by cycle.
void ParticleEffect::Emit(double delta) {
  const bool endless = loop_ && duration_ <= 0;
  const double duration = endless ? std::numeric_limits<double>::infinity() : duration_;
  double left = delta;
  do {
    const double step = std::min(left, std::max(duration - elapsed_, 0.0));
    EmitBetween(elapsed_, elapsed_ + step);
    elapsed_ += step;
    left -= step;
    if (elapsed_ < duration) break;
    if (!loop_) {
      emitting_ = false;
      break;
    }
    elapsed_ = 0;
    cycle_start_ = true;
  } while (left > 0);
}

void ParticleEffect::EmitBetween(double from, double to) {
  const bool include_from = cycle_start_;
  cycle_start_ = false;
  for (const ParticleBurst& burst : bursts_) {
    if ((burst.time > from || (include_from && burst.time >= from)) && burst.time <= to) {
      Spawn(burst.count);
    }
  }
  owed_ += std::max(rate_, 0.0f) * (to - from);
  // The allowance keeps summed frame times from owing a particle a frame late.
  const double whole = std::floor(owed_ + 1e-9);
  owed_ -= whole;
  Spawn(static_cast<int>(std::min(whole, static_cast<double>(kMostParticles))));
}

void ParticleEffect::Spawn(int count) {
  Random& random = world().random();
  const Vec3 origin = world_space_ ? transform().Position() : Vec3{};
  const float turn = world_space_ ? transform().Rotation() : 0.0f;
  const int most = std::min(max_particles_, kMostParticles);
  for (int i = 0; i < count && AliveCount() < most; ++i) {
    Particle p;
    p.lifetime = lifetime_.Draw(random);
    const float speed = speed_.Draw(random);
    const float angle = (direction_ + turn + random.Range(-spread_ / 2, spread_ / 2)) * kDegToRad;
    p.spin = spin_.Draw(random);
    // Effects without these draw nothing more from the generator, so seeded runs repeat.
    if (tumble_.min != 0 || tumble_.max != 0) {
      p.tumble = tumble_.Draw(random) * kTurn;
      p.tumble_phase = random.Range(0.0f, kTurn);
    }
    if (!palette_.empty()) p.tint = palette_[random.Range(0, static_cast<int>(palette_.size()))];
    p.position = {origin.x, origin.y};
    if (area_.x != 0 || area_.y != 0) {
      Vec2 offset{random.Range(-area_.x / 2, area_.x / 2), random.Range(-area_.y / 2, area_.y / 2)};
      if (world_space_) {
        const float c = std::cos(turn * kDegToRad), s = std::sin(turn * kDegToRad);
        offset = {c * offset.x - s * offset.y, s * offset.x + c * offset.y};
      }
      p.position.x += offset.x;
      p.position.y += offset.y;
    }
    p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    Dress(p);
    particles_.push_back(p);
  }
}

// Size and colour for the particle's age.
void ParticleEffect::Dress(Particle& p) const {
  const float f = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
  p.size = Lerp(start_size_, end_size_, f);
  p.flip = std::cos(p.tumble_phase);
  p.color = {p.tint.r * Lerp(start_color_.r, end_color_.r, f),
             p.tint.g * Lerp(start_color_.g, end_color_.g, f),
             p.tint.b * Lerp(start_color_.b, end_color_.b, f),
             p.tint.a * Lerp(start_color_.a, end_color_.a, f)};
}

void ParticleEffect::ReservePool() {
  const std::size_t pool = static_cast<std::size_t>(std::clamp(max_particles_, 0, kMostParticles));
  if (particles_.capacity() < pool) particles_.reserve(pool);
}

void ParticleEffect::SetSizes(float start, float end) {
  start_size_ = start;
  end_size_ = end;
}

void ParticleEffect::SetColors(Color start, Color end) {
  start_color_ = start;
  end_color_ = end;
}

}  // namespace engine
