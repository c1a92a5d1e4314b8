#pragma once

#include <functional>
#include <string>

namespace engine {

class Object;

// What the device does with the pictures the game keeps of what a child made: where the game's
// own files live, drawing one object alone to a PNG, and the user's own pictures folder. The
// backend fills these in; left empty (a unit test, a headless run without a data folder), the
// game keeps nothing and says nothing.
struct Keepsakes {
  // The game's data folder, where the preferences live too; empty when it keeps no files.
  std::string data_folder;
  // Draws `subject` and its children, and nothing else, framed to what they draw, to a PNG at
  // `png_path`. False with `error` when it cannot.
  std::function<bool(const Object& subject, const std::string& png_path, std::string* error)>
      draw_alone;
  // The folder the user keeps pictures in (a desktop's "Pictures"); empty if the device has none.
  std::function<std::string()> pictures_folder;
  // Where the device has no such folder but keeps a picture its own way (a page offers it as a
  // download, which the browser keeps in the user's downloads): hands the PNG at `png_path`
  // over. False with `error` when it cannot. Empty where the game copies to pictures_folder.
  std::function<bool(const std::string& png_path, std::string* error)> hand_over;
};

}  // namespace engine
