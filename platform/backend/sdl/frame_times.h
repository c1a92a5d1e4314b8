#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

// How long each presented frame took, and where in the game it was; reported on stderr.
class FrameTimes {
 public:
  // Called after every frame of the game, drawn or not.
  void AfterFrame(const std::string& scene);
  void Presented(double ms);

  // "N frames, median ..., 99th percentile ..., longest ..., the first frame of B (from A)",
  // then the longest at a scene change and each change's longest.
  void Report(int presented) const;

 private:
  struct Timed {
    double ms;
    std::string scene, from;
    int frame_in_scene;
  };
  // The frames after a scene change that count as the change's.
  static constexpr int kChangeFrames = 5;

  static std::string Where(const Timed& f);

  std::vector<Timed> frames_;
  std::string scene_, from_;
  int frame_in_scene_ = 0;
};

}  // namespace engine::sdl
