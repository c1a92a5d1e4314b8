/*
 * Steps the game through the languages found in the locale folder, one a press. The new catalogue
 * is loaded first, then the preference is saved, and last the texts on screen are translated,
 * since they draw on the loaded words.
 */
#include "game/ui/language_button.h"

#include <algorithm>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/system/app_services.h"
#include "platform/text/catalogue.h"

namespace game {

void LanguageButton::Reflect(engine::TypeBuilder<LanguageButton>& type) {
  type.Field("caption", &LanguageButton::caption)
      .Required()
      .Operation("NextLanguage", &LanguageButton::NextLanguage);
}

void LanguageButton::OnEnable() { ShowName(); }

void LanguageButton::NextLanguage() {
  const std::string folder = world().assets().Folder() + "/locale";
  const std::vector<std::string> languages = engine::CatalogueLanguages(folder);
  if (languages.empty()) return;
  // After the last language, or when the current one is not in the list, the first comes next: of
  // three, the third leads back to the first.
  auto at = std::find(languages.begin(), languages.end(), world().catalogue().Language());
  const std::string next =
      at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
  for (const std::string& fault : world().catalogue().Load(folder, next)) {
    world().app().Log(fault);
  }
  // Saves what the catalogue reports after the load, not the language that was asked for.
  world().prefs().SetInt(engine::Catalogue::kPreference,
                         engine::Catalogue::PreferenceValue(world().catalogue().Language()));
  // The scene's other words for grown-ups (the menu's captions) change with it, at once.
  world().ForEachObject([](engine::Object& object) {
    if (engine::Text* text = object.GetComponent<engine::Text>()) text->Translate();
  });
  // Runs after the sweep, so the caption ends up with the new language's name whatever Translate
  // did to it.
  ShowName();
}

void LanguageButton::ShowName() { caption->SetText(world().catalogue().Text(kNameKey)); }

}  // namespace game
