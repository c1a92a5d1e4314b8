/*
 * Reads the start tag of an SVG document's root element and stops there, so the rest of the
 * document is not checked. ReadSvgSize gets the attribute map from ReadSvgRootAttributes, which
 * moves one Scanner past the prolog and then through the tag, name by name. A failure at any step
 * comes back as nullopt with `error` set; on success `error` is left as it was.
 */
#include "platform/assets/svg_root.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  bool LookingAt(const char* s) const {
    return text_.compare(at_, std::char_traits<char>::length(s), s) == 0;
  }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  // Unchecked: callers step only over characters they have just seen. LookingAt may run with at_
  // equal to the text's size, but beyond it compare() would throw.
  void Advance(std::size_t n = 1) { at_ += n; }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(text_[at_])) ++at_;
  }
  // Moves past the next `end`; false if there is none.
  bool SkipPast(const char* end) {
    std::size_t found = text_.find(end, at_);
    if (found == std::string::npos) return false;
    at_ = found + std::char_traits<char>::length(end);
    return true;
  }
  // May return an empty name without moving, for instance at a '/' or '='. Both callers treat that
  // as an error.
  std::string ReadName() {
    std::size_t start = at_;
    while (!AtEnd() && !IsSpace(text_[at_]) && text_[at_] != '=' && text_[at_] != '>' &&
           text_[at_] != '/') {
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }
  // A quoted attribute value; nullopt if it is not quoted or not closed.
  std::optional<std::string> ReadQuoted() {
    char quote = Peek();
    if (quote != '"' && quote != '\'') return std::nullopt;
    std::size_t close = text_.find(quote, at_ + 1);
    if (close == std::string::npos) return std::nullopt;
    // The value is returned raw: an entity such as &amp; stays as it is written.
    std::string value = text_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    return value;
  }

 private:
  // Held by reference, so the text must outlive the scanner.
  const std::string& text_;
  std::size_t at_ = 0;
};

// Moves to the first element's start tag, past the prolog, comments and a doctype.
bool SkipToFirstElement(Scanner& s, std::string& error) {
  if (s.LookingAt("\xEF\xBB\xBF")) s.Advance(3);  // a UTF-8 byte order mark
  while (true) {
    s.SkipSpace();
    if (s.AtEnd()) {
      error = "no <svg> root element";
      return false;
    }
    // "<!--" has to be tried before "<!", which matches a comment too and would end it at the
    // first '>' inside it.
    if (s.LookingAt("<?")) {
      if (!s.SkipPast("?>")) break;
    } else if (s.LookingAt("<!--")) {
      if (!s.SkipPast("-->")) break;
    } else if (s.LookingAt("<!")) {
      // A doctype, possibly with an internal subset in brackets.
      if (!s.SkipPast(">")) break;
    } else if (s.Peek() == '<') {
      // Steps over the '<' so that the caller's ReadName starts on the element's name.
      s.Advance();
      return true;
    } else {
      error = "text before the root element: not an SVG document";
      return false;
    }
  }
  // Reached only by the breaks above, when SkipPast found no closing mark.
  error = "not well formed: a declaration or comment is not closed";
  return false;
}

std::optional<float> ParsePixels(const std::string& value) {
  std::string number = value;
  while (!number.empty() && IsSpace(number.back())) number.pop_back();
  // "120px" becomes "120", while a bare "px" is left whole and fails as a number.
  if (number.size() > 2 && number.compare(number.size() - 2, 2, "px") == 0) {
    number.resize(number.size() - 2);
  }
  float out = 0;
  const char* end = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(number.data(), end, out);
  // The number must fill the whole string: "100%" stops at the '%' and "120 px" at the space, so
  // both are refused. from_chars skips no leading space, and it accepts "inf" and "nan", hence the
  // isfinite test.
  if (ec != std::errc() || ptr != end || !std::isfinite(out) || out <= 0) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadSvgRootAttributes(const std::string& svg,
                                                                        std::string& error) {
  Scanner s(svg);
  if (!SkipToFirstElement(s, error)) return std::nullopt;
  std::string name = s.ReadName();
  if (name != "svg") {
    error = "the root element is <" + name + ">, not <svg>";
    return std::nullopt;
  }
  std::map<std::string, std::string> attributes;
  while (true) {
    s.SkipSpace();
    if (s.AtEnd()) {
      error = "not well formed: the <svg> start tag is not closed";
      return std::nullopt;
    }
    if (s.Peek() == '>' || s.LookingAt("/>")) return attributes;
    std::string attribute = s.ReadName();
    s.SkipSpace();
    // A stray '=' reads as an empty name with an '=' after it, so the name needs its own test.
    if (attribute.empty() || s.Peek() != '=') {
      error = "not well formed: attribute \"" + attribute + "\" of <svg> has no value";
      return std::nullopt;
    }
    s.Advance();
    s.SkipSpace();
    std::optional<std::string> value = s.ReadQuoted();
    if (!value) {
      error = "not well formed: attribute \"" + attribute + "\" of <svg> is not quoted";
      return std::nullopt;
    }
    // A repeated attribute keeps its last value.
    attributes[attribute] = *value;
  }
}

std::optional<SvgSize> ReadSvgSize(const std::string& svg, std::string& error) {
  auto attributes = ReadSvgRootAttributes(svg, error);
  if (!attributes) return std::nullopt;
  SvgSize size;
  std::string wrong;
  auto note = [&](const std::string& what) { wrong += (wrong.empty() ? "" : "; ") + what; };
  // Both sides are tried before returning, so one error can name two faults, joined by "; ". The
  // pairs point into `size`, which is returned only if both were filled.
  for (auto [name, out] : {std::pair{"width", &size.width}, std::pair{"height", &size.height}}) {
    auto it = attributes->find(name);
    if (it == attributes->end()) {
      note(std::string("the <svg> element has no ") + name);
    } else if (std::optional<float> pixels = ParsePixels(it->second)) {
      *out = *pixels;
    } else {
      note(std::string(name) + " \"" + it->second + "\" is not a positive number of pixels");
    }
  }
  if (!wrong.empty()) {
    error = wrong;
    return std::nullopt;
  }
  return size;
}

}  // namespace engine
