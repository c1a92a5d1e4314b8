/*
 * Rewrites the SVG as text, with regular expressions and no XML parser. One pass finds the shape
 * tags and copies what lies between them untouched; each tag is then taken apart, judged and put
 * together again. Whatever cannot be read with certainty goes back exactly as it came.
 */
#include "platform/backend/sdl/svg_opacity.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <vector>

namespace engine::sdl {
namespace {

// The value is the raw text between the quotes, entities and all, so it can be written back
// unchanged.
struct Attribute {
  std::string name, value;
};

const Attribute* Find(const std::vector<Attribute>& attributes, const char* name) {
  for (const Attribute& a : attributes) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", value);
  return buffer;
}

// The tag with its opacity moved into its one paint, or unchanged.
std::string Rewrite(const std::string& name, const std::string& body, const std::string& close) {
  std::string original = "<" + name + body + close;
  // Only plain double-quoted attributes are read; anything else is left as it is.
  if (body.find('\'') != std::string::npos) return original;
  // The shape pattern ends a tag at the first '>', even one inside a quoted value; an odd number
  // of quotes tells of such a cut.
  if (std::count(body.begin(), body.end(), '"') % 2 != 0) return original;
  static const std::regex kAttribute(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*"([^"]*)")re");
  std::vector<Attribute> attributes;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), kAttribute);
       it != std::sregex_iterator(); ++it) {
    attributes.push_back({(*it)[1], (*it)[2]});
  }
  const Attribute* opacity = Find(attributes, "opacity");
  // CSS from a style or a class can set the opacity or the paints too, so the attributes alone
  // would not settle it.
  if (!opacity || Find(attributes, "style") || Find(attributes, "class")) return original;
  const Attribute* fill = Find(attributes, "fill");
  const Attribute* stroke = Find(attributes, "stroke");
  const bool fills = !fill || fill->value != "none";  // an unset fill is black
  const bool strokes = stroke && stroke->value != "none";
  if (fills == strokes) return original;
  const char* paint_opacity = fills ? "fill-opacity" : "stroke-opacity";
  char* end = nullptr;
  double value = std::strtod(opacity->value.c_str(), &end);
  if (end == opacity->value.c_str() || *end != '\0') return original;  // a percentage, say
  // The two opacities multiply: 0.5 on the element and 0.4 on its fill become a fill-opacity of
  // 0.2.
  if (const Attribute* own = Find(attributes, paint_opacity)) {
    const double own_value = std::strtod(own->value.c_str(), &end);
    if (end == own->value.c_str() || *end != '\0') return original;
    value *= own_value;
  }
  // An attribute may stand only once in a tag, so both old ones are left out before the product is
  // added.
  std::string out = "<" + name;
  for (const Attribute& a : attributes) {
    if (a.name == "opacity" || a.name == paint_opacity) continue;
    out += " " + a.name + "=\"" + a.value + "\"";
  }
  out += std::string(" ") + paint_opacity + "=\"" + Number(value) + "\"" + close;
  return out;
}

}  // namespace

std::string MoveShapeOpacityToPaint(const std::string& svg) {
  if (svg.find("opacity") == std::string::npos) return svg;
  // The name must be followed by a space or the tag's end, which keeps linearGradient from passing
  // as a line. The body matches lazily, leaving the slash of a self-closing tag to the third
  // group.
  static const std::regex kShape(
      R"re(<(circle|ellipse|rect|path|line|polygon|polyline)(\s[^>]*?)?(/?>))re");
  std::string out;
  out.reserve(svg.size());
  auto last = svg.cbegin();
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kShape); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    out.append(last, m[0].first);
    out += Rewrite(m[1], m[2], m[3]);
    last = m[0].second;
  }
  // What follows the last shape, or the whole text if there was none.
  out.append(last, svg.cend());
  return out;
}

}  // namespace engine::sdl
