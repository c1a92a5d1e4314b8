/*
 * Draws one object of the running world into an offscreen software frame, finds the pixels that
 * differ from the cleared background, and writes that part with a margin as a PNG. The bounds come
 * from the drawn pixels, not from the object's layout, so what counts is what really shows. Apart
 * from that, the pictures folder is asked of a child process through a pipe, with the home folder
 * as the fallback. The two jobs share no state.
 */
#include "platform/backend/sdl/subject_picture.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/runtime/runtime.h"

extern char** environ;

namespace engine::sdl {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// The margin of background around the subject, of its larger side.
constexpr float kMargin = 0.08f;

// Lets each early return free its surfaces. The SDL_Renderer below has no such owner and is
// destroyed by hand.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Where the frame differs from the background it was cleared to; empty if nowhere.
SDL_Rect DrawnBounds(const SDL_Surface& surface) {
  // Mapped through the surface's own format, so that a pixel compares as one 32-bit number. The
  // surface must therefore have 32 bits a pixel, and a drawn pixel of exactly this colour counts
  // as background.
  const Uint32 background =
      SDL_MapRGBA(surface.format, WorldRenderer::kBackground.r, WorldRenderer::kBackground.g,
                  WorldRenderer::kBackground.b, WorldRenderer::kBackground.a);
  // The bounds start inside out: the first differing pixel sets all four, and if there is none x1
  // stays below x0.
  int x0 = surface.w, y0 = surface.h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface.h; ++y) {
    // The pitch is in bytes, so the step to row y is made on a byte pointer before the cast to
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if (row[x] == background) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < x0) return {0, 0, 0, 0};
  // Both ends are inclusive: columns 10 to 19 are 10 wide.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The margin is cut off at the frame's edges, so the result can be blitted as it is. A 510x300
// subject at x = 20 gets 40 pixels (40.8 cut down): the left edge stops at 0, the right one lies
// at 570.
SDL_Rect WithMargin(SDL_Rect r, int width, int height) {
  const int margin = static_cast<int>(kMargin * static_cast<float>(std::max(r.w, r.h)));
  const int x0 = std::max(0, r.x - margin), y0 = std::max(0, r.y - margin);
  const int x1 = std::min(width, r.x + r.w + margin), y1 = std::min(height, r.y + r.h + margin);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool SaveSubjectPicture(Runtime& runtime, const Object& subject, const std::string& png_path,
                        std::string* error) {
  Surface frame(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!frame) {
    if (error) *error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return false;
  }
  // Draws straight into the pixels of `frame`, which must outlive it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame.get());
  if (!renderer) {
    if (error) *error = std::string("cannot draw offscreen: ") + SDL_GetError();
    return false;
  }
  {
    // The block ends the drawer's life before the renderer it draws with is destroyed.
    std::unique_ptr<WorldRenderer> drawer = WorldRenderer::Create(renderer, error);
    if (!drawer) {
      SDL_DestroyRenderer(renderer);
      return false;
    }
    // This is the runtime's own camera, not a copy, so its viewport is put back after the drawing.
    Camera& camera = runtime.camera();
    const int old_width = camera.ViewportWidth(), old_height = camera.ViewportHeight();
    drawer->SetSubject(&subject);
    drawer->Draw(runtime);
    // SDL queues drawing commands; without the flush the surface could be read before they are
    // carried out.
    SDL_RenderFlush(renderer);
    camera.SetViewport(old_width, old_height);
  }
  SDL_DestroyRenderer(renderer);

  const SDL_Rect drawn = DrawnBounds(*frame);
  if (drawn.w == 0) {
    if (error) *error = "nothing of " + subject.Name() + " shows";
    return false;
  }
  SDL_Rect crop = WithMargin(drawn, kWidth, kHeight);
  Surface picture(SDL_CreateRGBSurfaceWithFormat(0, crop.w, crop.h, 32, SDL_PIXELFORMAT_ARGB8888));
  // Without blending, the blit copies colour and alpha as they are; a surface with alpha would
  // otherwise be blended onto the new, empty one.
  if (!picture || SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE) != 0 ||
      SDL_BlitSurface(frame.get(), &crop, picture.get(), nullptr) != 0) {
    if (error) *error = std::string("cannot crop the picture: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(picture.get(), png_path.c_str()) != 0) {
    if (error) *error = "cannot write " + png_path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

std::string UserPicturesFolder() {
#ifdef __EMSCRIPTEN__
  // A page has no folder of the user's own to keep a picture in.
  return {};
#else
  std::string answer;
  int out[2];
  if (pipe(out) == 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char name[] = "xdg-user-dir", which[] = "PICTURES";
    char* argv[] = {name, which, nullptr};
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, name, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read below would never come to the end
    // of the output.
    close(out[1]);
    char buffer[512];
    ssize_t n = 0;
    while (started && answer.size() < 4096 && (n = read(out[0], buffer, sizeof buffer)) > 0) {
      answer.append(buffer, static_cast<std::size_t>(n));
    }
    // Closed before the wait: a child with more to say than is read here then fails to write,
    // where it could otherwise block on a full pipe while the parent waits for it.
    close(out[0]);
    if (started) waitpid(pid, nullptr, 0);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  }
  // An unset folder comes back as the home folder itself: that is no pictures folder.
  const char* home = std::getenv("HOME");
  // Only an absolute path is taken. With HOME as /home/me, an answer of /home/me falls through to
  // /home/me/Pictures.
  if (!answer.empty() && answer.front() == '/' && (!home || answer != home)) return answer;
  if (!home || !*home) return {};
  return std::string(home) + "/Pictures";
#endif
}

}  // namespace engine::sdl
