/*
 * Keeps pictures of finished cakes as PNG files whose names carry the UTC time and the cake's
 * number. The names are the only index: sorting them backwards gives newest first, and both
 * finding a cake's latest picture and pruning rely on that order. KeepCakePicture drives the whole
 * path, from choosing a name through drawing to pruning.
 */
#include "game/album/album_folder.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/world.h"
#include "platform/system/app_services.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The leading "-cake" keeps numbers apart: "-cake1.png" does not match a name ending in
// "-cake11.png".
std::string Suffix(int cake) { return "-cake" + std::to_string(cake) + ".png"; }

bool IsPicture(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_regular_file(ec) && entry.path().extension() == ".png";
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

AlbumFolder AlbumFolder::Of(const engine::Keepsakes& keepsakes) {
  // An empty path stands for no album, and then nothing is listed or kept.
  if (keepsakes.data_folder.empty()) return AlbumFolder({});
  return AlbumFolder((fs::path(keepsakes.data_folder) / "album").string());
}

std::vector<std::string> AlbumFolder::NewestFirst() const {
  std::vector<std::string> pictures;
  if (path_.empty()) return pictures;
  std::error_code ec;
  // With the error code, a folder that doesn't exist yet gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(path_, ec)) {
    if (IsPicture(entry)) pictures.push_back(entry.path().string());
  }
  // All paths share the same folder, so the comparison comes down to the time stamps.
  std::sort(pictures.begin(), pictures.end(), std::greater<>());
  return pictures;
}

std::string AlbumFolder::LatestOf(int cake) const {
  const std::string suffix = Suffix(cake);
  for (const std::string& picture : NewestFirst()) {
    if (EndsWith(picture, suffix)) return picture;
  }
  return {};
}

std::string AlbumFolder::NewPath(std::chrono::system_clock::time_point now, int cake) const {
  using std::chrono::milliseconds;
  const std::vector<std::string> pictures = NewestFirst();
  // A moment already taken, by a picture of any cake, moves on by a millisecond, so that the
  // order of the names stays the order the pictures were taken in.
  for (;; now += milliseconds(1)) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // UTC has no daylight-saving jump back that would put a later picture before an earlier one.
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char name[64];
    // Padding keeps text order equal to time order: 7 ms becomes 007 and sorts before 012.
    std::snprintf(name, sizeof name, "%s-%03d-", stamp, static_cast<int>(millis));
    const bool taken = std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) {
      return fs::path(p).filename().string().rfind(name, 0) == 0;
    });
    // The name already ends in a dash, so the suffix's own is dropped.
    if (!taken) return (fs::path(path_) / (std::string(name) + Suffix(cake).substr(1))).string();
  }
}

void AlbumFolder::KeepNewest(std::size_t count) const {
  const std::vector<std::string> pictures = NewestFirst();
  // The list is newest first, so with a count of 3 and five pictures, indexes 3 and 4 go.
  for (std::size_t i = count; i < pictures.size(); ++i) {
    std::error_code ec;
    fs::remove(pictures[i], ec);
  }
}

void KeepCakePicture(engine::World& world, const engine::Object& cake, int cake_index) {
  engine::AppServices& app = world.app();
  const AlbumFolder album = AlbumFolder::Of(app.keepsakes);
  if (!album.Kept() || !app.keepsakes.draw_alone) return;
  std::error_code ec;
  fs::create_directories(album.Path(), ec);
  std::string error;
  const std::string path = album.NewPath(std::chrono::system_clock::now(), cake_index);
  // A folder that already exists is no error, so this branch means it could not be made.
  if (ec) {
    error = "cannot make the folder " + album.Path() + ": " + ec.message();
  } else if (app.keepsakes.draw_alone(cake, path, &error)) {
    // Pruning waits for a successful drawing, so a failed one costs no older picture.
    album.KeepNewest(AlbumFolder::kKept);
    return;
  }
  app.Log("The cake's picture was not kept: " + error);
}

}  // namespace game
