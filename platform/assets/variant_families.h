#pragma once

#include <string>
#include <vector>

#include "platform/assets/assets.h"

namespace engine {

// Expands an art folder's variants.json: each family names a template SVG under the art folder
// whose attribute values hold "{{slot}}" tokens, and each variant of the family gives every
// slot a colour:
//   {"cake": {"template": "templates/cake.svg", "slots": ["cream", "fruit"],
//             "variants": {"cake_lemon": {"cream": "#FFEE9E", "fruit": "#FFD21F"}}}}
// Returns one sprite per complete variant; problems are appended, each naming its file.
std::vector<Sprite> ExpandVariantFamilies(const std::string& variants_path,
                                          const std::string& art_folder,
                                          std::vector<std::string>& problems);

// "{{slot}}" replaced by its colour everywhere in `svg`.
std::string SubstituteSlots(std::string svg,
                            const std::vector<std::pair<std::string, std::string>>& colours);

// The "{{token}}" names still present in `svg`, in order, each once.
std::vector<std::string> LeftoverTokens(const std::string& svg);

}  // namespace engine
