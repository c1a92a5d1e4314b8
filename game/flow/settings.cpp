#include "game/flow/settings.h"

#include <cstdio>
#include <filesystem>

namespace game::settings {
namespace {

// Percent-encodes what a file URL's path may not hold as it is (spaces, '#', '%', non-ASCII).
std::string EncodePath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      // Works byte by byte: a space becomes %20, and a two-byte UTF-8 letter becomes two escapes.
      // Four chars hold the '%', two digits and the terminator.
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

std::string PrivacyPolicyAddress(const std::string& asset_folder, const std::string& language) {
  std::filesystem::path page = std::filesystem::path(asset_folder) / kPrivacyPolicyPage;
  std::error_code error;
  std::filesystem::path translated = page;
  // For "de", index.html becomes index.de.html: replace_extension adds the first dot, and the old
  // extension brings the second.
  translated.replace_extension(language + page.extension().string());
  if (std::filesystem::is_regular_file(translated, error)) page = translated;
  std::filesystem::path absolute = std::filesystem::absolute(page, error);
  if (error) absolute = page;
  return "file://" + EncodePath(absolute.lexically_normal().generic_string());
}

std::string StoreDetailsAddress(const std::string& application_id) {
  return kStoreDetailsPrefix + application_id;
}

}  // namespace game::settings
