#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

namespace game {

// The grown-ups' choice of language in the in-game menu: each NextLanguage (bound behind the
// gate, through a GatedLink) moves to the next language the game has, shows the game's words
// in it from then on (the scene's own at once), and keeps it in the "language" preference over
// the system's choice.
// The caption names the language in use in its own words.
class LanguageButton : public engine::Component {
 public:
  static constexpr const char* kNameKey = "language.name";

  static void Reflect(engine::TypeBuilder<LanguageButton>& type);

  engine::Ref<engine::Text> caption;

  void NextLanguage();

 protected:
  void OnEnable() override;

 private:
  void ShowName();
};

}  // namespace game
