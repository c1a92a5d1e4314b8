#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Object;
class World;
struct Keepsakes;
}  // namespace engine

namespace game {

// The pictures of the cakes made, kept as PNG files in "album" under the game's data folder.
// A file is named after the moment it was taken and its cake ("20270101-223042-517-cake3.png"),
// so that names sort by time and two pictures never share one.
class AlbumFolder {
 public:
  static constexpr std::size_t kKept = 60;

  explicit AlbumFolder(std::string path) : path_(std::move(path)) {}
  // The album of the game's data folder; its path is empty when the game keeps no files.
  static AlbumFolder Of(const engine::Keepsakes& keepsakes);

  const std::string& Path() const { return path_; }
  bool Kept() const { return !path_.empty(); }
  // Every picture's path, the newest first.
  std::vector<std::string> NewestFirst() const;
  // The newest picture of cake `cake`; empty if it has none.
  std::string LatestOf(int cake) const;
  // A path for a new picture of cake `cake` taken at `now`, that no file has yet.
  std::string NewPath(std::chrono::system_clock::time_point now, int cake) const;
  // Removes all but the newest `count` pictures.
  void KeepNewest(std::size_t count) const;

 private:
  std::string path_;
};

// Draws the decorated cake alone into the album and keeps the newest kKept. A picture that cannot
// be taken or written costs one log line, and play goes on.
void KeepCakePicture(engine::World& world, const engine::Object& cake, int cake_index);

}  // namespace game
