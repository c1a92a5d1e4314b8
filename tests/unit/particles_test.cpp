/*
 * Runs a particle effect in a small test runtime and checks how many particles live, how they move
 * and what they look like. Each test writes its effect as JSON, as a scene would, steps the
 * runtime by frames or seconds, then reads the live particles. The expected numbers follow from
 * the fields by hand, so lifetimes and caps are chosen to keep unrelated deaths or limits out of
 * the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/fx/particle_effect.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::FakeFieldContext;
using testing::TestRuntime;

// A runtime with one effect whose fields are read as a scene gives them.
class Effect {
 public:
  // The fields are read before any frame runs, so play_on_start and bursts at time 0 act from the
  // first frame. The message calls front() only when the check fails, which is when the list has
  // an entry.
  explicit Effect(const char* fields, std::uint64_t seed = 1234) : rt_(Seeded(seed)) {
    FakeFieldContext ctx(rt_.world(), rt_.world().assets());
    effect_ = &ctx.Add<ParticleEffect>(object_, json::parse(fields));
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  }

  TestRuntime& rt() { return rt_; }
  ParticleEffect& effect() { return *effect_; }
  Object& object() { return object_; }

 private:
  static RuntimeOptions Seeded(std::uint64_t seed) {
    RuntimeOptions options;
    options.seed = seed;
    return options;
  }

  // Must stay declared before object_, whose initialiser already uses the runtime's world.
  TestRuntime rt_;
  Object& object_ = rt_.world().CreateObject("Confetti");
  ParticleEffect* effect_ = nullptr;
};

TEST(ParticlesTest, BurstsEmitTheirCountOncePerCycle) {
  // The text stops after "loop": and each case adds the value and the closing brace. A lifetime of
  // 10 s outlasts every case, so the live count equals the number emitted.
  constexpr const char* kBursts = R"({"rate": 0, "duration": 1, "lifetime": 10,
    "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 3}], "loop": )";
  struct Case {
    bool loop;
    double seconds;
    int alive;
    bool playing;
  } cases[] = {
      {false, 1.0 / 60, 5, true}, {false, 0.45, 5, true}, {false, 0.55, 8, true},
      {false, 3, 8, false},       {true, 1.1, 13, true},  {true, 2.6, 24, true},
  };
  // Looping for 1.1 s gives 5 + 3 in the first cycle and 5 at the start of the second, 13 in all;
  // 2.6 s covers both bursts of three cycles, 3 * 8 = 24. A single cycle run for 3 s has stopped
  // playing though its 8 particles still live.
  for (const Case& c : cases) {
    Effect fx((std::string(kBursts) + (c.loop ? "true}" : "false}")).c_str());
    fx.rt().Run(c.seconds);
    EXPECT_EQ(fx.effect().AliveCount(), c.alive)
        << (c.loop ? "looping" : "once") << " after " << c.seconds << " s";
    EXPECT_EQ(fx.effect().IsPlaying(), c.playing) << c.seconds << " s";
  }
}

TEST(ParticlesTest, RateEmitsThatManyASecond) {
  Effect fx(R"({"rate": 30, "duration": 10, "lifetime": 100, "max_particles": 1000})");
  fx.rt().Run(2);
  EXPECT_EQ(fx.effect().AliveCount(), 60);
}

TEST(ParticlesTest, StopLetsLiveParticlesFinishThenNoneRemain) {
  Effect fx(R"({"rate": 40, "lifetime": [0.5, 1], "speed": [1, 3], "spread": 90})");
  fx.rt().Run(1);
  // At 40 a second, the last half second alone gives about 20 particles, none of them older than
  // the shortest lifetime.
  ASSERT_GT(fx.effect().AliveCount(), 20);
  fx.effect().Stop();
  EXPECT_FALSE(fx.effect().IsPlaying());
  int last = fx.effect().AliveCount();
  // The longest lifetime is 1 s, or 60 frames of 1/60 s; one frame more lets the youngest particle
  // expire.
  for (int frame = 0; frame < 61; ++frame) {
    fx.rt().Frame();
    ASSERT_LE(fx.effect().AliveCount(), last) << "no new particle after Stop";
    last = fx.effect().AliveCount();
  }
  EXPECT_EQ(fx.effect().AliveCount(), 0);
  EXPECT_FALSE(fx.effect().IsAlive());
}

TEST(ParticlesTest, SameSeedSameParticles) {
  constexpr const char* kSpray = R"({"rate": 25, "lifetime": [1, 2], "speed": [1, 4],
    "direction": 90, "spread": 120, "spin": [-180, 180], "gravity": [0, -3]})";
  // The return type deduced by auto is a value, so the particles are copied out before fx and its
  // runtime are destroyed.
  auto run = [&](std::uint64_t seed) {
    Effect fx(kSpray, seed);
    fx.rt().Run(1.5);
    return fx.effect().Particles();
  };
  auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Compared exactly, without a tolerance: one seed must repeat the same arithmetic, not
      // merely similar motion.
      if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
          a[i].rotation != b[i].rotation || a[i].lifetime != b[i].lifetime) {
        return false;
      }
    }
    return true;
  };
  std::vector<Particle> first = run(7);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(same(first, run(7)));
  EXPECT_FALSE(same(first, run(8)));
}

TEST(ParticlesTest, NeverMoreThanMaxAndThePoolNeverMoves) {
  Effect fx(R"({"rate": 1000, "bursts": [{"time": 0, "count": 50}], "max_particles": 20,
    "lifetime": [0.2, 0.4]})");
  fx.rt().Frame();
  // Taken once the first burst of 50 has met the cap of 20. Lifetimes of 0.2 to 0.4 s make the
  // pool turn over several times in the 120 frames below, and its storage must stay put
  // throughout.
  const Particle* pool = fx.effect().Particles().data();
  bool reached = false;
  for (int frame = 0; frame < 120; ++frame) {
    fx.rt().Frame();
    ASSERT_LE(fx.effect().AliveCount(), 20);
    // Without this flag the upper bound would also hold for an effect that emitted nothing.
    reached = reached || fx.effect().AliveCount() == 20;
    ASSERT_EQ(fx.effect().Particles().data(), pool) << "the pool was reallocated";
  }
  EXPECT_TRUE(reached);
}

TEST(ParticlesTest, ParticlesMoveSpinAndChangeOverTheirLife) {
  Effect fx(R"({"rate": 0, "loop": false, "bursts": [{"time": 0, "count": 1}], "lifetime": 1,
    "speed": 2, "direction": 0, "gravity": [0, -4], "spin": 90, "start_size": 1, "end_size": 0,
    "start_color": [1, 1, 1, 1], "end_color": [1, 0, 0, 0]})");
  // The emitting frame does not age the particle, so the 30 frames after it make an age of 0.5 s,
  // half its life: x = 2 * 0.5 = 1, rotation = 90 * 0.5 = 45, and size, green and alpha are
  // halfway to 0.
  fx.rt().Frame();  // emitted
  fx.rt().Frames(30);
  ASSERT_EQ(fx.effect().AliveCount(), 1);
  const Particle& p = fx.effect().Particles()[0];
  EXPECT_NEAR(p.position.x, 1, 1e-4);
  // Exact motion gives -4 * 0.5 * 0.5 / 2 = -0.5; the looser bound allows for integrating in frame
  // steps.
  EXPECT_LT(p.position.y, -0.45f) << "gravity pulls it down";
  EXPECT_NEAR(p.rotation, 45, 1e-3);
  EXPECT_NEAR(p.size, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(p.color.r, 1);
}

// Confetti: pieces of every colour of the palette, tinted by the start-to-end colour, from
// anywhere in the emitter's area, tumbling, and falling no faster than the air lets them.
TEST(ParticlesTest, ConfettiTakesPaletteColoursAreaTumbleAndDrag) {
  Effect fx(R"({"rate": 0, "loop": false, "bursts": [{"time": 0, "count": 200}],
    "max_particles": 200, "lifetime": 20, "speed": 0, "gravity": [0, -4], "drag": 2,
    "tumble": [1, 1], "area": [10, 2], "start_color": [1, 1, 1, 1], "end_color": [1, 1, 1, 0],
    "palette": ["#FF0000", "#00FF00", "#0000FF"]})");
  fx.rt().Frame();
  ASSERT_EQ(fx.effect().AliveCount(), 200);
  int seen[3] = {0, 0, 0};
  float left = 0, right = 0, low = 0, high = 0;
  for (const Particle& p : fx.effect().Particles()) {
    // Each comparison adds 0 or 1. An even draw would give about 67 of the 200 to each colour, so
    // the bound of 40 below leaves room for chance.
    seen[0] += p.color.r > 0.9f;
    seen[1] += p.color.g > 0.9f;
    seen[2] += p.color.b > 0.9f;
    EXPECT_FLOAT_EQ(p.color.r + p.color.g + p.color.b, 1) << "one palette colour, untinted";
    left = std::min(left, p.position.x);
    right = std::max(right, p.position.x);
    low = std::min(low, p.position.y);
    high = std::max(high, p.position.y);
  }
  for (int n : seen) EXPECT_GT(n, 40) << "every palette colour is picked";
  // The area is centred on the emitter: 10 wide reaches 5 to each side and 2 high reaches 1 up and
  // down.
  EXPECT_LT(left, -4);
  EXPECT_GT(right, 4);
  EXPECT_GE(low, -1.1f);
  EXPECT_LE(high, 1.1f);

  // A copy, because the next run changes the particle in place and the check needs both moments.
  const Particle first = fx.effect().Particles()[0];
  fx.rt().Run(0.25);  // a quarter turn of tumbling
  const Particle& later = fx.effect().Particles()[0];
  // At one turn a second, 0.25 s adds 90 degrees, so the two flips are the cosine and, up to sign,
  // the sine of one angle, and their squares sum to 1.
  EXPECT_NEAR(first.flip * first.flip + later.flip * later.flip, 1, 0.02f)
      << "cos and sin of the same turn";
  fx.rt().Run(5);
  // Speed settles where drag balances gravity, -4 / 2 = -2. The age is now 0.25 + 5 = 5.25 s,
  // hence the alpha below.
  EXPECT_NEAR(fx.effect().Particles()[0].velocity.y, -2, 0.01f) << "gravity / drag";
  EXPECT_NEAR(fx.effect().Particles()[0].color.a, 1 - 5.25f / 20, 0.01f);
}

TEST(ParticlesTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  for (bool world_space : {false, true}) {
    Effect fx(world_space ? R"({"rate": 0, "bursts": [{"time": 0, "count": 1}], "speed": 0,
                                "world_space": true})"
                          : R"({"rate": 0, "bursts": [{"time": 0, "count": 1}], "speed": 0})");
    // The particle is emitted with the object at x = 1, then the object moves to 6. In world space
    // it stays at 1; otherwise it is carried along to 6.
    fx.object().transform().SetLocalPosition({1, 2, 0});
    fx.rt().Frame();
    fx.object().transform().SetLocalPosition({6, 2, 0});
    fx.rt().Frame();
    Vec3 at = fx.effect().WorldPosition(fx.effect().Particles().at(0));
    EXPECT_FLOAT_EQ(at.x, world_space ? 1 : 6) << (world_space ? "world" : "local");
  }
}

TEST(ParticlesTest, HidingClearsTheEffectAndShowingPlaysItAgain) {
  Effect fx(R"({"rate": 10, "lifetime": 5})");
  fx.rt().Run(1);
  fx.object().SetActive(false);
  EXPECT_EQ(fx.effect().AliveCount(), 0);
  EXPECT_FALSE(fx.effect().IsPlaying());
  fx.object().SetActive(true);
  EXPECT_TRUE(fx.effect().IsPlaying());
}

TEST(ParticlesTest, WithoutPlayOnStartNothingEmitsUntilPlay) {
  Effect fx(R"({"play_on_start": false, "rate": 10, "bursts": [{"time": 0, "count": 4}]})");
  fx.rt().Run(1);
  EXPECT_EQ(fx.effect().AliveCount(), 0);
  fx.effect().Play();
  // The burst at time 0 counts from Play, not from the idle second before. One frame at rate 10 is
  // a sixth of a particle, so just the 4 of the burst appear.
  fx.rt().Frame();
  EXPECT_EQ(fx.effect().AliveCount(), 4);
}

}  // namespace
}  // namespace engine
