/*
 * Gathers a frame's pointer events in memory and writes them as script lines when the frame ends.
 * Open checks the target before emptying it; Press, Move and Release then queue events, EndFrame
 * turns them into lines and keeps count of where the replay will stand, and Close ends the script.
 */
#include "platform/backend/sdl/input_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

// Device and inode together identify a file, so a link or another spelling of the path is caught
// too. A path that cannot be looked up counts as different.
bool SameFile(const struct stat& a, const std::string& path) {
  struct stat b {};
  return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool InputRecorder::Open(const std::string& path, std::string* error,
                         const std::vector<std::string>& keep) {
  Close();
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write the recording " + path + ": " + why;
    return false;
  };
  // Opened without blocking and without emptying it: what it is decides whether it is written.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0)
    return fail(errno == ENXIO ? "it is a pipe; record into a file" : std::strerror(errno));
  struct stat info {};
  // Asks the open descriptor, not the path, so the file checked is the very one that will be
  // written.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return fail("it is not a regular file (a pipe or a device); record into a file");
  }
  for (const std::string& own : keep) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      if (SameFile(info, own + suffix)) {
        close(fd);
        return fail("it is the game's own " + own + suffix + "; record into another file");
      }
    }
  }
  // Only a regular file that is none of the kept ones gets this far and is emptied. Non-blocking
  // mode was wanted just for the opening and is cleared.
  if (ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, 0) != 0) {
    const std::string why = std::strerror(errno);
    close(fd);
    return fail(why);
  }
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours to
  // close.
  file_ = fdopen(fd, "w");
  if (!file_) {
    const std::string why = std::strerror(errno);
    close(fd);
    return fail(why);
  }
  path_ = path;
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
  // Moves in a row fold into the last position, since each line costs the replay a frame.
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
  // A lone press at 1.0 s with the replay at 0 gives 60 - 1 = 59 frames, written as "wait 0.983";
  // the press line runs the 60th. If earlier lines put the replay level or ahead, no wait is
  // written.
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

bool InputRecorder::Close(std::string* error) {
  if (!file_) return true;
  if (down_) {
    std::fprintf(file_, "release\n");
    down_ = false;
  }
  // The stream remembers an earlier failed write even when closing succeeds, while fclose flushes
  // the rest and may be the first to fail.
  const bool lost = std::ferror(file_) != 0;
  errno = 0;
  const bool closed = std::fclose(file_) == 0 && !lost;
  const std::string why = errno ? std::strerror(errno) : "a write failed";
  file_ = nullptr;
  if (!closed && error) *error = "cannot write the recording " + path_ + ": " + why;
  return closed;
}

}  // namespace engine::sdl
