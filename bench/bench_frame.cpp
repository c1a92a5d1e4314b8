// One headless frame of a busy scene: 1000 objects in a few dozen groups, images with
// sprites, buttons, trigger colliders that touch, and endless tweens on a quarter of them.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game/game_types.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"

namespace {

// A group is 25 items in a 5 by 5 grid. With 1000 objects the loop makes 40 groups; the inner
// bound stops at 999 items, so the last group has 24.
nlohmann::json BusyScene(int objects) {
  nlohmann::json roots = nlohmann::json::array();
  const int per_group = 25;
  for (int g = 0; g * per_group < objects; ++g) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < per_group && g * per_group + i < objects - 1; ++i) {
      nlohmann::json components =
          nlohmann::json::array({{{"type", "Image"}, {"sprite", "cake"}, {"color", "#FFFFFFC0"}}});
      // Seven of a full group's 25 items match (0, 4, up to 24). Loops of -1 keep these tweens
      // running for as long as the benchmark does.
      if (i % 4 == 0) {
        components.push_back({{"type", "TweenAnimation"},
                              {"kind", "scale"},
                              {"end", {1.2, 1.2, 1}},
                              {"duration", 0.5},
                              {"loops", -1},
                              {"loop_type", "yoyo"}});
      }
      // These items share the grid's first column, 0.3 apart, while their boxes are 0.5 on a side,
      // so neighbours overlap at any rotation.
      if (i % 5 == 0) components.push_back({{"type", "BoxCollider"}, {"size", {0.5, 0.5}}});
      if (i % 10 == 0) components.push_back({{"type", "Button"}});
      children.push_back({{"name", "Item" + std::to_string(i)},
                          {"position", {(i % 5) * 0.3 - 0.6, (i / 5) * 0.3 - 0.6}},
                          {"rotation", i * 7},
                          {"components", components}});
    }
    roots.push_back({{"name", "Group" + std::to_string(g)},
                     {"position", {(g % 8) * 2.0 - 7, (g / 8) * 2.0 - 3}},
                     {"children", children}});
  }
  return {{"objects", roots}};
}

void BM_HeadlessFrame(benchmark::State& state) {
  engine::TypeRegistry types;
  engine::RegisterPlatformTypes(types);
  game::RegisterGameTypes(types);
  auto assets = std::make_unique<engine::Assets>();
  // The name has to match the sprite that BusyScene gives its images.
  assets->AddSprite({"cake", 216, 216, "<svg width='216' height='216'/>", "bench"});
  engine::RuntimeOptions options;
  options.assets = std::move(assets);
  options.seed = 1;
  engine::Runtime runtime(types, std::move(options));
  const int objects = static_cast<int>(state.range(0));
  engine::SceneBuildResult built =
      engine::BuildScene(runtime.world(), runtime.assets(), BusyScene(objects), "busy");
  if (!built.ok()) {
    state.SkipWithError(built.problems.front().c_str());
    return;
  }
  // Start every tween from the scene's own animations.
  runtime.world().ForEachObject([](engine::Object& o) {
    // Type is tested first because it can be null.
    for (const auto& c : o.Components()) {
      if (c->type() && c->type()->name == "TweenAnimation") c->CallOperation("Play");
    }
  });
  // One frame runs before timing, so that first-frame work stays out of the measurement.
  runtime.Frame(1.0 / 60);
  // No release follows, so the timed frames run with the press still held.
  runtime.input().Press({960, 540});
  for (auto _ : state) runtime.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
