#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// How deeply JSON text may nest arrays and objects. Far beyond any asset people write, and
// well within what the code that walks a value recursively (printing it, building a scene
// from it) can go down without running out of stack.
constexpr std::size_t kMaxJsonDepth = 256;

// The whole of a text file; nullopt if it cannot be read, is not a regular file or is larger
// than an asset file may be (see ReadRegularFile).
std::optional<std::string> ReadTextFile(const std::string& path);

// Parses JSON text. On a syntax error, a number too large for a double, or nesting deeper than
// kMaxJsonDepth, `error` says where (line, column and byte) and what.
std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error);

// Reads and parses a JSON file of an asset folder, refused if it lies outside `folder` (see
// ReadAssetFile); `error` says why not (unreadable, or where the text breaks).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const std::string& folder,
                                           std::string& error);

}  // namespace engine
