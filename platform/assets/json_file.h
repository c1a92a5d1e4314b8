#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// The whole of a text file; nullopt if it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// Parses JSON text. On a syntax error `error` says where (line, column and byte) and what.
std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error);

// Reads and parses a JSON file; `error` says why not (unreadable, or where the syntax breaks).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);

}  // namespace engine
