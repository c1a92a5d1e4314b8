/*
 * Reads asset files whole, refusing what is not a regular file, is too large or lies outside its
 * folder. ReadAssetFile checks the location with LiesInside, then leaves type, size and reading to
 * ReadRegularFile. Failures come back as nullopt with a phrase in `error` that fits after the
 * file's name.
 */
#include "platform/assets/asset_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Mebibytes(std::uintmax_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = "cannot read the file";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    error = "is not a regular file (a folder, a device or a pipe), so it is not read";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxAssetFileBytes) {
    error = ec ? "cannot read the file"
               : "is " + std::to_string(size) + " bytes, more than the " +
                     Mebibytes(kMaxAssetFileBytes) + " an asset file may hold";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  // Read no more than the limit allows, in case the file grew since it was measured.
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file that shrank since it was measured sets the end and fail bits, not bad, so it is
  // accepted and cut to the bytes actually read.
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

bool LiesInside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // Compared by components, so that "art2/x" is not taken for a file of "art".
  auto [in_root, in_file] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // For root "a/art" and file "a/art/x.svg" the root runs out first and "x.svg" is left, so the
  // file is inside; the folder itself leaves nothing and is not. The empty() case is a folder
  // written with a trailing slash, whose last component is empty.
  const bool root_is_prefix =
      in_root == root.end() || (in_root->empty() && ++in_root == root.end());
  return root_is_prefix && in_file != file.end();
}

std::optional<std::string> ReadAssetFile(const std::string& path, const std::string& folder,
                                         std::string& error) {
  if (!LiesInside(path, folder)) {
    error = "lies outside " + folder + " (once \"..\" and links are followed), so it is not read";
    return std::nullopt;
  }
  return ReadRegularFile(path, error);
}

}  // namespace engine
