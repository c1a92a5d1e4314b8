#pragma once

#include <string>

// The names the game's scenes, preferences and contacts share. Each is spelled here once;
// scene files and saved data depend on every character.
namespace game {

namespace scenes {
// Reached by build index: the consent scene, the splash, then the main menu.
constexpr int kConsentIndex = 0;
constexpr int kSplashIndex = 1;
constexpr int kMainMenuIndex = 2;

constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kOrder = "Order";
constexpr const char* kCakeSelection = "CakeSelection";
constexpr const char* kIngredientsMixing = "IngredientsMixing";
constexpr const char* kCakeBaking = "CakeBaking";
constexpr const char* kCakeDecoration = "CakeDecoration";
constexpr const char* kCakeAlbum = "CakeAlbum";
// The in-game menu's home and back buttons use these names; the scene list answers to them
// as aliases of the main menu and the cake selection.
constexpr const char* kHomeAlias = "1_MainMenu";
constexpr const char* kSelectionAlias = "2_Selection";
}  // namespace scenes

namespace prefs {
constexpr const char* kPrivacyPolicy = "PrivacyPolicy";               // 1 once accepted
constexpr const char* kPrivacyPolicyAccept = "PrivacyPolicy_Accept";  // 1 picks the second set
constexpr const char* kMusicValue = "music_value";                    // 1 = music off
constexpr const char* kSoundValue = "sound_value";                    // 1 = sound off
constexpr const char* kHasRated = "has_rated";                        // 1 once rated
constexpr const char* kIsSkippable = "isSkippable";                   // 1 after the first mix
constexpr const char* kLevelNumberPrefix = "LevelNumber";             // + cake index: 1 = made

// The completion mark of a cake: "LevelNumber" and the index in decimal, no padding.
inline std::string LevelNumberKey(int cake) { return kLevelNumberPrefix + std::to_string(cake); }
}  // namespace prefs

// Counts that lists in different scenes share, named in their field rules.
namespace counts {
// The cake buttons of the selection say how many cakes there are; every per-cake list of the
// kitchens holds an entry for each.
constexpr const char* kCakes = "cakes";
}  // namespace counts

namespace contacts {
constexpr const char* kBowl = "Bowl";
constexpr const char* kOven = "Oven";
constexpr const char* kCake = "Cake";
}  // namespace contacts

}  // namespace game
