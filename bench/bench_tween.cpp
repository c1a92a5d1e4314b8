/*
 * Measures the tween engine alone: a world and its engine are set up without a runtime, filled
 * with one tween an object, and stepped by a sixtieth of a second each iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/tween/tween_engine.h"

namespace {

using engine::Ease;
using engine::LoopType;

// One frame of the tween walk with `range(0)` endless yoyo scale tweens, one an object.
void BM_TweenUpdate(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::TypeRegistry types;
  engine::World world(types);
  engine::TweenEngine tweens(world);
  world.SetTweens(&tweens);
  for (int i = 0; i < count; ++i) {
    engine::Object& o = world.CreateObject("Sprinkle");
    // Durations run from 0.5 to 1.1 seconds in seven steps, so the tweens don't all turn round on
    // the same frame.
    tweens.Scale(o.transform(), engine::Vec3{1.2f, 1.2f, 1}, 0.5 + (i % 7) * 0.1)
        .SetLoops(-1, LoopType::kYoyo)
        .SetEase(Ease::kLinear);
  }
  tweens.Update(0);  // every tween started, as in a running scene
  for (auto _ : state) {
    tweens.Update(1 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * count);
  // The inverted rate is elapsed time over tween updates: 100 frames of 10000 tweens in 0.01 s
  // give 10 ns.
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // An ended tween would make the divisor above too large.
  if (tweens.ActiveCount() != static_cast<std::size_t>(count)) state.SkipWithError("tweens ended");
}
BENCHMARK(BM_TweenUpdate)->Arg(10000)->Arg(100000);

}  // namespace
