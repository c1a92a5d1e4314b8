#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The largest asset file read. Scenes, prefabs, sound descriptions and SVG art are text that
// people write, the largest a few tens of kilobytes; a file near this size is a mistake.
constexpr std::uintmax_t kMaxAssetFileBytes = std::uintmax_t{16} << 20;  // 16 MiB

// The whole of the regular file at `path`; nullopt if it cannot be read, is not a regular file
// or is larger than kMaxAssetFileBytes, and `error` says which. A device or a pipe is refused
// before it is opened, so that a read never waits for a writer and never goes on without end.
std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error);

// Whether `path` lies inside `folder` once ".." and links are resolved (in both).
bool LiesInside(const std::string& path, const std::string& folder);

// ReadRegularFile for a file of an asset folder: one that `path` reaches outside `folder`
// (through "..", or a link) is refused too, so that no asset can name a file elsewhere.
std::optional<std::string> ReadAssetFile(const std::string& path, const std::string& folder,
                                         std::string& error);

}  // namespace engine
