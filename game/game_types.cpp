#include "game/game_types.h"

#include "game/audio/sound_manager.h"
#include "game/flow/back_button.h"
#include "game/flow/loader_un_loader.h"
#include "game/flow/main_menu.h"
#include "game/flow/order.h"
#include "game/flow/privacy_policy_quenlix.h"
#include "game/flow/privacy_visit.h"
#include "game/flow/splash.h"
#include "game/flow/timed_splash.h"
#include "game/selection/cake_selection.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
  // Start-up, menu and navigation.
  types.Add<PrivacyVisit>("PrivacyVisit");
  types.Add<Splash>("Splash");
  types.Add<splash>("splash");
  types.Add<PrivacyPolicy_Quenlix>("PrivacyPolicy_Quenlix");
  types.Add<LoaderUnLoader>("LoaderUnLoader");
  types.Add<MainMenu>("MainMenu");
  types.Add<Order>("Order");
  types.Add<BackButton>("BackButton");
  // Cake selection.
  types.Add<CakeSelection>("CakeSelection");
  // Audio.
  types.Add<SoundManager>("SoundManager");
}

}  // namespace game
