#pragma once

#include <string>

// The fixed addresses of the game's outbound links. Every link that names one of these reads
// it from here, so a scene that leaves its own address empty gets the same page.
namespace game::settings {

// The maker's listing in the Android app store.
constexpr const char* kMoreGamesAddress =
    "https://play.google.com/store/apps/developer?id=Cake+Party+Kitchen";
// A game's details page in the store: this prefix followed by the application identifier.
constexpr const char* kStoreDetailsPrefix = "https://play.google.com/store/apps/details?id=";
// The privacy policy ships with the game, so it reads the same offline and never goes stale.
constexpr const char* kPrivacyPolicyPage = "privacy/index.html";

// The privacy policy as a file:// address of its installed copy under `asset_folder`, in
// `language` where the game has the page in it (privacy/index.de.html), else in English.
std::string PrivacyPolicyAddress(const std::string& asset_folder,
                                 const std::string& language = "en");
// This game's (or any application's) details page in the store.
std::string StoreDetailsAddress(const std::string& application_id);

}  // namespace game::settings
