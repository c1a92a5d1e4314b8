#pragma once

#include <optional>
#include <string>

namespace engine {

// The widest line the formatter writes, indentation and trailing comma included.
inline constexpr std::size_t kSceneFormatColumns = 100;

// Lays out a scene file (or any JSON file beside one) the way people write them: keys in the
// author's order, two spaces a level, every scene object (an element of "objects" or
// "children" with a "name" or a "prefab") one key a line, any other object or array on one
// line when it fits, a long list of numbers wrapped to fill its lines, and anything else one
// element a line. Formatting the result again gives the same text.
// On a syntax error, a number beyond a double, or a key given twice in one object (keeping
// one would lose the other), returns nullopt and `error` says what and where.
std::optional<std::string> FormatSceneText(const std::string& text, std::string& error);

}  // namespace engine
