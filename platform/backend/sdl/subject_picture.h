#pragma once

#include <string>

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace engine::sdl {

// Draws `subject` and its children alone (nothing else of the world) offscreen at 1080p, and
// writes the part of the frame they cover, with a margin of the background around them, as a
// PNG. False with `error` if nothing of the subject shows or the file cannot be written. The
// camera is left as it was.
bool SaveSubjectPicture(Runtime& runtime, const Object& subject, const std::string& png_path,
                        std::string* error);

// The user's pictures folder: what `xdg-user-dir PICTURES` says (run without a shell), else
// ~/Pictures; empty without a home folder.
std::string UserPicturesFolder();

}  // namespace engine::sdl
