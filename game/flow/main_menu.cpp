/*
 * Fills in the menu's link addresses when the component is created, starts the music when the
 * scene starts, and answers three buttons. A button plays the click sound first, then loads the
 * order scene or opens its stored link.
 */
#include "game/flow/main_menu.h"

#include "game/audio/sound_manager.h"
#include "game/flow/catalogue.h"
#include "game/flow/settings.h"
#include "platform/assets/assets.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/app_services.h"

namespace game {

void MainMenu::Reflect(engine::TypeBuilder<MainMenu>& type) {
  type.Field("moreGames", &MainMenu::moreGames)
      .Address()
      .Field("PP_Link", &MainMenu::PP_Link)
      .Address()
      .Operation("ClickOnPlay", &MainMenu::ClickOnPlay)
      .Operation("ClickMoreGames", &MainMenu::ClickMoreGames)
      .Operation("ClickPrivacyPolicy", &MainMenu::ClickPrivacyPolicy)
      .NeedsInScene<SoundManager>({"bgSound1"});
}

void MainMenu::OnCreate() {
  if (moreGames.empty()) moreGames = settings::kMoreGamesAddress;
  // Built once, in the language the catalogue gives at creation; ClickPrivacyPolicy opens the
  // stored text without building it again. An address set in the scene is kept.
  if (PP_Link.empty())
    PP_Link =
        settings::PrivacyPolicyAddress(world().assets().Folder(), world().catalogue().Language());
}

void MainMenu::OnStart() { SoundManager::instance->bgSound1->Play(); }

void MainMenu::ClickOnPlay() {
  SoundManager::instance->PlayClickSound();
  world().scenes().Load(scenes::kOrder);
}

void MainMenu::ClickMoreGames() {
  SoundManager::instance->PlayClickSound();
  world().app().OpenUrl(moreGames);
}

void MainMenu::ClickPrivacyPolicy() {
  SoundManager::instance->PlayClickSound();
  world().app().OpenUrl(PP_Link);
}

}  // namespace game
