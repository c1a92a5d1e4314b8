#pragma once

namespace engine {

class World;

// Placeholder until the tween engine lands: the runtime calls Update and Clear.
class TweenEngine {
 public:
  explicit TweenEngine(World& world) : world_(world) {}
  void Update(double delta) { (void)delta; }
  void Clear() {}

 private:
  World& world_;
};

}  // namespace engine
