#include "platform/backend/sdl/sprite_prefetch.h"

#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/core/object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/image.h"

namespace engine::sdl {
namespace {

// What a frame spends uploading images ahead of their scene. A large background goes up a step
// of rows at a time: whole, a 2400x1440 one took 18-26 ms of a frame on two cores of a software
// GL.
constexpr double kUploadBudgetMs = 6;
constexpr std::size_t kUploadStepBytes = std::size_t{1} << 20;

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void SpritePrefetch::Start(const World& world, const Camera& camera) {
  std::set<std::pair<const Sprite*, int>> seen;
  for (const WorldRenderer::SpriteUse& use : WorldRenderer::SpritesToDraw(world, camera)) {
    if (!seen.insert({use.sprite, use.bucket}).second) continue;
    const auto [w, h] =
        SpriteCache::PixelSize(*use.sprite, use.bucket, SpriteCache::kMaxTextureSize);
    boot_.push_back({use.sprite, use.bucket, w, h});
  }
  // The largest first: a full-screen background takes longer than everything else together, and
  // the others fit in beside its bands.
  std::sort(boot_.begin(), boot_.end(), LargestFirst);
  for (const Use& use : boot_)
    pool_.Want(*use.sprite, use.width, use.height, RasterPool::Urgency::kNow);
}

int SpritePrefetch::HandTo(SpriteCache& cache) {
  std::vector<RasterPool::Size> sizes;
  for (const Use& use : boot_) sizes.push_back({use.sprite, use.width, use.height});
  pool_.WaitFor(sizes);
  int taken = 0;
  for (const Use& use : boot_) {
    std::optional<RasterPool::Result> result = pool_.Take(*use.sprite, use.width, use.height);
    if (result && cache.Adopt(*use.sprite, use.bucket, result->image)) ++taken;
  }
  boot_.clear();
  return taken;
}

void SpritePrefetch::BeginFrame() {
  uploaded_ms_ = 0;
  handed_this_frame_ = 0;
}

bool SpritePrefetch::LargestFirst(const Use& a, const Use& b) {
  return static_cast<double>(a.width) * a.height > static_cast<double>(b.width) * b.height;
}

bool SpritePrefetch::Finished(const Use& use) const {
  return adopting_.count({use.sprite, use.width, use.height}) ||
         pool_.Done(*use.sprite, use.width, use.height);
}

bool SpritePrefetch::HandOver(Use& use, SpriteCache& cache) {
  if (handed_this_frame_ > 0 && uploaded_ms_ >= kUploadBudgetMs) return false;
  const Key key{use.sprite, use.width, use.height};
  auto adopting = adopting_.find(key);
  if (adopting == adopting_.end()) {
    std::optional<RasterPool::Result> result = pool_.Take(*use.sprite, use.width, use.height);
    if (!result) return false;
    if (result->image.pixels.empty()) {
      failed_.insert(key);
      ++handed_this_frame_;
      use.handed = true;
      return true;
    }
    adopting = adopting_.emplace(key, std::move(result->image)).first;
  }
  bool done = false;
  do {
    const auto began = std::chrono::steady_clock::now();
    done = cache.AdoptRows(*use.sprite, use.bucket, adopting->second, kUploadStepBytes);
    uploaded_ms_ += Ms(std::chrono::steady_clock::now() - began);
  } while (!done && uploaded_ms_ < kUploadBudgetMs);
  ++handed_this_frame_;
  if (!done) return false;
  adopting_.erase(adopting);
  use.handed = true;
  return true;
}

bool SpritePrefetch::ReadyToDraw(const World& world, const Camera& camera, SpriteCache& cache) {
  needed_.clear();
  bool ready = true;
  std::set<std::pair<const Sprite*, int>> seen;
  for (const WorldRenderer::SpriteUse& use : WorldRenderer::SpritesToDraw(world, camera)) {
    if (!seen.insert({use.sprite, use.bucket}).second) continue;
    if (cache.Holds(*use.sprite, use.bucket)) continue;
    const auto [w, h] = cache.PixelSizeFor(*use.sprite, use.bucket);
    const Key key{use.sprite, w, h};
    // The frame's own rasterising finds and reports what cannot be drawn.
    if (failed_.count(key)) continue;
    needed_.insert(key);
    Use wanted{use.sprite, use.bucket, w, h};
    if (Finished(wanted) && HandOver(wanted, cache) && cache.Holds(*use.sprite, use.bucket))
      continue;
    if (failed_.count(key)) continue;
    if (!adopting_.count(key)) pool_.Want(*use.sprite, w, h, RasterPool::Urgency::kNow);
    ready = false;
  }
  return ready;
}

void SpritePrefetch::LookAhead(Runtime& runtime, SpriteCache& cache) {
  Follow(runtime);
  if (listed_ < following_.size()) ListNext(runtime, cache);
  for (Use& use : ahead_) {
    // The running scene may have taken it first.
    if (!use.handed && cache.Holds(*use.sprite, use.bucket)) use.handed = true;
    if (use.handed) {
      cache.Keep(*use.sprite, use.bucket);
    } else if (Finished(use)) {
      HandOver(use, cache);
    }
  }
}

void SpritePrefetch::Follow(Runtime& runtime) {
  const Camera& camera = runtime.camera();
  const int scene = runtime.scenes().ActiveSceneIndex();
  if (scene == scene_ && camera.ViewportWidth() == output_w_ &&
      camera.ViewportHeight() == output_h_)
    return;
  scene_ = scene;
  output_w_ = camera.ViewportWidth();
  output_h_ = camera.ViewportHeight();
  // What was drawn for the last scene's followers is kept until the new ones are listed: the
  // scene just entered is usually among them.
  stale_.insert(stale_.end(), ahead_.begin(), ahead_.end());
  ahead_.clear();
  following_.clear();
  listed_ = 0;
  const std::vector<SceneEntry>& list = runtime.scenes().SceneList();
  if (scene < 0 || scene >= static_cast<int>(list.size())) return;
  for (const std::string& name : list[scene].next) {
    const std::optional<int> index = runtime.scenes().IndexOf(name);
    if (index && *index != scene &&
        std::find(following_.begin(), following_.end(), *index) == following_.end())
      following_.push_back(*index);
  }
}

void SpritePrefetch::ListNext(Runtime& runtime, SpriteCache& cache) {
  if (const World* world = SceneWorld(runtime, following_[listed_])) {
    std::vector<Use> uses;
    for (const WorldRenderer::SpriteUse& use :
         WorldRenderer::SpritesToDraw(*world, runtime.camera())) {
      const auto [w, h] = cache.PixelSizeFor(*use.sprite, use.bucket);
      auto same = [&](const Use& u) { return u.sprite == use.sprite && u.bucket == use.bucket; };
      if (std::any_of(ahead_.begin(), ahead_.end(), same) ||
          std::any_of(uses.begin(), uses.end(), same))
        continue;
      Use added{use.sprite, use.bucket, w, h};
      added.handed = cache.Holds(*use.sprite, use.bucket);
      uses.push_back(added);
    }
    std::stable_sort(uses.begin(), uses.end(), LargestFirst);
    for (const Use& use : uses) {
      if (!use.handed) pool_.Want(*use.sprite, use.width, use.height, RasterPool::Urgency::kAhead);
      ahead_.push_back(use);
    }
  }
  if (++listed_ < following_.size()) return;
  // Every scene in reach is listed: what else was drawn ahead goes, unless the running scene
  // waits for it. Textures already handed over idle out of the cache as any other.
  for (const Use& old : stale_) {
    if (old.handed) continue;
    const Key key{old.sprite, old.width, old.height};
    auto same = [&](const Use& u) { return Key{u.sprite, u.width, u.height} == key; };
    if (needed_.count(key) || std::any_of(ahead_.begin(), ahead_.end(), same)) continue;
    pool_.Forget(*old.sprite, old.width, old.height);
    if (adopting_.erase(key)) cache.DropRows(*old.sprite, old.bucket);
  }
  stale_.clear();
}

const World* SpritePrefetch::SceneWorld(Runtime& runtime, int index) {
  auto found = worlds_.find(index);
  if (found != worlds_.end()) return found->second.get();
  const SceneEntry& entry = runtime.scenes().SceneList()[index];
  auto world = std::make_unique<World>(runtime.world().types());
  const SceneBuildResult built =
      BuildSceneFile(*world, runtime.assets(), runtime.assets().Folder() + "/scenes", entry.file,
                     /*run_lifecycle=*/false);
  // A scene that cannot be built says so when it is loaded; nothing is drawn ahead for it.
  if (!built.ok()) world.reset();
  // Built without running, so an image without a size of its own still needs the one its
  // creation gives it.
  if (world) {
    world->ForEachObject([](const Object& object) {
      for (const auto& component : object.Components()) {
        auto* image = dynamic_cast<Image*>(component.get());
        if (image && image->Size().x == 0 && image->Size().y == 0) image->SetNativeSize();
      }
    });
  }
  return worlds_.emplace(index, std::move(world)).first->second.get();
}

std::size_t SpritePrefetch::Waiting() const {
  return std::count_if(ahead_.begin(), ahead_.end(), [](const Use& u) { return !u.handed; });
}

}  // namespace engine::sdl
