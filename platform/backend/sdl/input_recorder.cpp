#include "platform/backend/sdl/input_recorder.h"

#include <cmath>

namespace engine::sdl {

bool InputRecorder::Open(const std::string& path, std::string* error) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot write the recording " + path;
    return false;
  }
  std::fprintf(file_, "# pointer input recorded by cakeparty --record\n");
  replay_time_ = 0;
  return true;
}

void InputRecorder::Press(Vec3 world) {
  down_ = true;
  frame_.push_back({Event::Kind::kPress, world});
}

void InputRecorder::Move(Vec3 world) {
  if (!down_) return;
  if (!frame_.empty() && frame_.back().kind == Event::Kind::kMove) {
    frame_.back().world = world;
  } else {
    frame_.push_back({Event::Kind::kMove, world});
  }
}

void InputRecorder::Release() {
  if (!down_) return;
  down_ = false;
  frame_.push_back({Event::Kind::kRelease, {}});
}

void InputRecorder::EndFrame(double now) {
  if (!file_ || frame_.empty()) {
    frame_.clear();
    return;
  }
  // The replay runs whole frames: wait for as many as bring this frame's input to the frame
  // nearest to when it came, written a hair short so that the runner runs exactly that many.
  const long frames = std::lround((now - replay_time_) / kReplayFrame) - 1;
  if (frames > 0) {
    std::fprintf(file_, "wait %.3f\n", std::floor(frames * kReplayFrame * 1000) / 1000);
    replay_time_ += frames * kReplayFrame;
  }
  for (const Event& e : frame_) {
    switch (e.kind) {
      case Event::Kind::kPress:
        std::fprintf(file_, "press %.3f %.3f\n", e.world.x, e.world.y);
        break;
      case Event::Kind::kMove:
        std::fprintf(file_, "move %.3f %.3f\n", e.world.x, e.world.y);
        break;
      case Event::Kind::kRelease:
        std::fprintf(file_, "release\n");
        break;
    }
    replay_time_ += kReplayFrame;
  }
  frame_.clear();
}

void InputRecorder::Close() {
  if (!file_) return;
  if (down_) {
    std::fprintf(file_, "release\n");
    down_ = false;
  }
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace engine::sdl
