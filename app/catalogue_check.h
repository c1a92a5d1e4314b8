#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace cakeparty {

// The catalogue keys the texts of a built scene name in their "text_id".
void CollectTextIds(const engine::World& world, std::set<std::string>& keys);

// Compares the catalogues in `folder` (assets/locale) with the keys the game shows (`used`,
// the scenes' and the code's): English must hold every used key and no other, and every other
// language the same keys as English, each with English's placeholders. Each problem names its
// file and, where there is one, its line. A folder with no catalogues has nothing to compare.
std::vector<std::string> CheckCatalogues(const std::string& folder,
                                         const std::set<std::string>& used);

// The keys the game's code asks the catalogue for, beyond the scenes' texts.
std::set<std::string> CodeCatalogueKeys();

}  // namespace cakeparty
