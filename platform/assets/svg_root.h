#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// The attributes of an SVG document's root <svg> element, read by hand: enough XML to skip
// the prolog, comments and a doctype, not a validating parser. nullopt (with `error` saying
// what is wrong) if no well-formed <svg ...> start tag is found.
std::optional<std::map<std::string, std::string>> ReadSvgRootAttributes(const std::string& svg,
                                                                        std::string& error);

struct SvgSize {
  float width = 0;
  float height = 0;
};

// The root element's width and height in pixels ("120" or "120px").
std::optional<SvgSize> ReadSvgSize(const std::string& svg, std::string& error);

}  // namespace engine
