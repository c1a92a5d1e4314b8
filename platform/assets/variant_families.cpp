/*
 * Turns a JSON object of colour-variant families into sprites by pasting colours into the text of
 * template SVGs. ExpandVariantFamilies hands the families one by one to a single FamilyReader,
 * which checks the slots, loads the template and then builds a sprite for each variant. Problems
 * go into the caller's list and reading carries on with the next variant or family, so one run can
 * report many. ReadTemplate leaves the template's path and size in the reader, so it must succeed
 * before Variant runs.
 */
#include "platform/assets/variant_families.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/assets/asset_file.h"
#include "platform/assets/json_file.h"
#include "platform/assets/svg_root.h"

namespace engine {
namespace {

// Takes "#FFEE9E" but not "#FFF" or a colour's name. A string that passes holds no quote or brace,
// so pasting it can neither end an attribute value nor form a new token. The cast is needed
// because isxdigit is undefined for negative values.
bool IsHexColour(const std::string& s) {
  return s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string JoinQuoted(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + Quoted(name);
  return out;
}

class FamilyReader {
 public:
  FamilyReader(const std::string& variants_path, const std::string& art_folder,
               std::vector<std::string>& problems)
      : path_(variants_path), art_folder_(art_folder), problems_(problems) {}

  void Read(const std::string& family, const nlohmann::json& node, std::vector<Sprite>& out) {
    const std::string where = path_ + ": family " + Quoted(family);
    if (!node.is_object()) return Problem(where + ": should be an object");
    for (const auto& [key, value] : node.items()) {
      // An unknown key is reported but does not stop the family.
      if (key != "template" && key != "slots" && key != "variants") {
        Problem(where + ": unknown key " + Quoted(key));
      }
    }
    std::vector<std::string> slots;
    // Slots and template are both read before either result is tested, so that the problems of
    // both are listed in one run.
    bool slots_ok = ReadSlots(where, node, slots);
    std::optional<std::string> svg = ReadTemplate(where, node);
    if (!node.contains("variants") || !node["variants"].is_object()) {
      return Problem(where + ": \"variants\" should be an object of variant names");
    }
    if (!slots_ok || !svg) return;
    // A token that is not a slot would stay in every variant after substitution.
    std::vector<std::string> stray;
    for (const std::string& token : LeftoverTokens(*svg)) {
      if (std::find(slots.begin(), slots.end(), token) == slots.end()) stray.push_back(token);
    }
    for (const std::string& token : stray) {
      Problem(template_file_ + ": {{" + token + "}} would be left after substitution: it is not " +
              "one of the slots of family " + Quoted(family));
    }
    // With a stray token no sprite is kept, yet the variants still go through Variant so that
    // their own problems are reported.
    for (const auto& [name, colours] : node["variants"].items()) {
      std::optional<Sprite> sprite = Variant(where, name, colours, slots, *svg);
      if (sprite && stray.empty()) out.push_back(std::move(*sprite));
    }
  }

 private:
  void Problem(const std::string& line) { problems_.push_back(line); }

  bool ReadSlots(const std::string& where, const nlohmann::json& node,
                 std::vector<std::string>& slots) {
    if (!node.contains("slots") || !node["slots"].is_array()) {
      Problem(where + ": \"slots\" should be a list of slot names");
      return false;
    }
    for (const auto& slot : node["slots"]) {
      // On failure `slots` may already hold some names; Read returns without using them. An empty
      // list is accepted.
      if (!slot.is_string()) {
        Problem(where + ": \"slots\" should hold only names");
        return false;
      }
      slots.push_back(slot.get<std::string>());
    }
    return true;
  }

  std::optional<std::string> ReadTemplate(const std::string& where, const nlohmann::json& node) {
    if (!node.contains("template") || !node["template"].is_string()) {
      Problem(where + ": \"template\" should be the template's path under art/");
      return std::nullopt;
    }
    const std::string name = node["template"].get<std::string>();
    // Joined as text below, "/cake.svg" would quietly become a path inside the art folder.
    if (std::filesystem::path(name).is_absolute()) {
      Problem(where + ": template " + Quoted(name) + " should be a path under art/, not from /");
      return std::nullopt;
    }
    const std::string file = art_folder_ + "/" + name;
    std::error_code ec;
    // The overload with `ec` does not throw on a filesystem error, so one bad path cannot break
    // off the other families.
    if (!std::filesystem::exists(file, ec)) {
      Problem(where + ": template " + Quoted(file) + " is missing");
      return std::nullopt;
    }
    std::string error;
    std::optional<std::string> svg = ReadAssetFile(file, art_folder_, error);
    if (!svg) {
      Problem(where + ": template " + Quoted(file) + ": " + error);
      return std::nullopt;
    }
    // Measured before substitution, so width and height must be plain numbers in the template, not
    // tokens. All the variants of a family share this size.
    std::optional<SvgSize> size = ReadSvgSize(*svg, error);
    if (!size) {
      Problem(file + ": " + error);
      return std::nullopt;
    }
    // Set only on success. After a failed family these still hold the values of an earlier one,
    // but Read returns before using them.
    template_file_ = file;
    template_size_ = *size;
    return svg;
  }

  std::optional<Sprite> Variant(const std::string& where, const std::string& name,
                                const nlohmann::json& colours,
                                const std::vector<std::string>& slots, const std::string& svg) {
    const std::string at = where + ": variant " + Quoted(name);
    if (!colours.is_object()) {
      Problem(at + ": should be an object of slot colours");
      return std::nullopt;
    }
    bool complete = true;
    std::vector<std::pair<std::string, std::string>> given;
    for (const auto& [slot, colour] : colours.items()) {
      // An unknown slot is reported without clearing `complete`: the variant still gets its sprite
      // if every real slot has a colour.
      if (std::find(slots.begin(), slots.end(), slot) == slots.end()) {
        Problem(at + ": unknown slot " + Quoted(slot) + " (the slots are " + JoinQuoted(slots) +
                ")");
      } else if (!colour.is_string() || !IsHexColour(colour.get<std::string>())) {
        Problem(at + ": slot " + Quoted(slot) + " should be a colour \"#RRGGBB\", not " +
                colour.dump());
        complete = false;
      } else {
        given.emplace_back(slot, colour.get<std::string>());
      }
    }
    // The loop above sees only the names that were given, so absent ones need a second pass. With
    // slots "cream" and "fruit" and only "cream" given, "fruit" is reported here. A slot with a
    // bad colour does count as present, so it is not reported twice.
    for (const std::string& slot : slots) {
      if (!colours.contains(slot)) {
        Problem(at + ": missing slot " + Quoted(slot));
        complete = false;
      }
    }
    if (!complete) return std::nullopt;

    Sprite sprite;
    sprite.name = name;
    sprite.svg = SubstituteSlots(svg, given);
    // The source is the variants file, not the template.
    sprite.source = path_;
    sprite.width_px = template_size_.width;
    sprite.height_px = template_size_.height;
    return sprite;
  }

  // These three are references, so the caller's strings and list must outlive the reader.
  const std::string& path_;
  const std::string& art_folder_;
  std::vector<std::string>& problems_;
  std::string template_file_;
  SvgSize template_size_;
};

}  // namespace

std::string SubstituteSlots(std::string svg,
                            const std::vector<std::pair<std::string, std::string>>& colours) {
  for (const auto& [slot, colour] : colours) {
    const std::string token = "{{" + slot + "}}";
    // The search resumes after the pasted colour, so pasted text is not searched again for the
    // same slot. In fill="{{cream}}" the token at 6 gives way to the seven characters of
    // "#FFEE9E", and the next search starts at 13.
    for (std::size_t at = svg.find(token); at != std::string::npos;
         at = svg.find(token, at + colour.size())) {
      svg.replace(at, token.size(), colour);
    }
  }
  return svg;
}

std::vector<std::string> LeftoverTokens(const std::string& svg) {
  std::vector<std::string> tokens;
  // Resumes just inside the opening braces, not after the closing ones, so "{{a{{b}}" yields both
  // "a{{b" and "b". Names are taken exactly: "{{ cream }}" gives a name with spaces, which does
  // not match the slot "cream".
  for (std::size_t open = svg.find("{{"); open != std::string::npos;
       open = svg.find("{{", open + 2)) {
    std::size_t close = svg.find("}}", open + 2);
    // Without a "}}" after this point, no later "{{" can be closed either.
    if (close == std::string::npos) break;
    std::string token = svg.substr(open + 2, close - open - 2);
    if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) tokens.push_back(token);
  }
  return tokens;
}

std::vector<Sprite> ExpandVariantFamilies(const std::string& variants_path,
                                          const std::string& art_folder,
                                          std::vector<std::string>& problems) {
  std::vector<Sprite> sprites;
  std::string error;
  std::optional<nlohmann::json> families = ReadJsonFile(variants_path, art_folder, error);
  if (!families) {
    problems.push_back(variants_path + ": " + error);
    return sprites;
  }
  if (!families->is_object()) {
    problems.push_back(variants_path + ": should be an object of colour-variant families");
    return sprites;
  }
  FamilyReader reader(variants_path, art_folder, problems);
  // nlohmann::json keeps object keys sorted, so sprites come out by family name and then variant
  // name, not in the order of the file.
  for (const auto& [family, node] : families->items()) reader.Read(family, node, sprites);
  return sprites;
}

}  // namespace engine
