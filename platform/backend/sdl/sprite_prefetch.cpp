#include "platform/backend/sdl/sprite_prefetch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/assets/assets.h"

namespace engine::sdl {
namespace {

constexpr std::size_t kMaxWorkers = 8;

double Pixels(const Sprite& sprite, int bucket) {
  const auto [w, h] = SpriteCache::PixelSize(sprite, bucket, SpriteCache::kMaxTextureSize);
  return static_cast<double>(w) * h;
}

}  // namespace

void SpritePrefetch::Start(const World& world, const Camera& camera) {
  for (const WorldRenderer::SpriteUse& use : WorldRenderer::SpritesToDraw(world, camera)) {
    auto job = std::find_if(jobs_.begin(), jobs_.end(),
                            [&](const Job& j) { return j.sprite == use.sprite; });
    if (job == jobs_.end()) job = jobs_.insert(jobs_.end(), Job{use.sprite, {}, {}});
    if (std::find(job->buckets.begin(), job->buckets.end(), use.bucket) == job->buckets.end())
      job->buckets.push_back(use.bucket);
  }
  // The largest first: a full-screen background takes longer than everything else together, and
  // the others fit in beside it.
  auto size = [](const Job& job) {
    double pixels = 0;
    for (int bucket : job.buckets) pixels += Pixels(*job.sprite, bucket);
    return pixels;
  };
  std::sort(jobs_.begin(), jobs_.end(),
            [&](const Job& a, const Job& b) { return size(a) > size(b); });

  const std::size_t count = std::min<std::size_t>(
      {jobs_.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers});
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  for (std::size_t i = 0; i < count; ++i) {
    workers_.push_back(std::async(std::launch::async, [this, next] {
      for (std::size_t j = (*next)++; j < jobs_.size(); j = (*next)++) Run(jobs_[j]);
    }));
  }
}

void SpritePrefetch::Run(Job& job) {
  job.images.resize(job.buckets.size());
  // Each worker parses its own document: one is used from one thread at a time.
  std::unique_ptr<SvgDocument> svg = SvgDocument::Parse(job.sprite->svg, nullptr);
  if (!svg) return;  // the cache finds and reports the problem itself
  for (std::size_t i = 0; i < job.buckets.size(); ++i) {
    const auto [w, h] =
        SpriteCache::PixelSize(*job.sprite, job.buckets[i], SpriteCache::kMaxTextureSize);
    job.images[i] = svg->Rasterize(w, h, nullptr);
  }
}

int SpritePrefetch::HandTo(SpriteCache& cache) {
  for (std::future<void>& worker : workers_) worker.get();
  workers_.clear();
  int taken = 0;
  for (Job& job : jobs_) {
    for (std::size_t i = 0; i < job.buckets.size(); ++i) {
      if (cache.Adopt(*job.sprite, job.buckets[i], job.images[i])) ++taken;
    }
  }
  jobs_.clear();
  return taken;
}

}  // namespace engine::sdl
