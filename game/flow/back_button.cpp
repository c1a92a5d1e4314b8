/*
 * Plays the click sound, then chooses the scene to load from the name of the active one.
 */
#include "game/flow/back_button.h"

#include "game/audio/sound_manager.h"
#include "game/flow/catalogue.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"

namespace game {

void BackButton::Reflect(engine::TypeBuilder<BackButton>& type) {
  // ButtonClicked uses SoundManager::instance without a null check, so a scene with this button
  // has to hold a SoundManager.
  type.Operation("ButtonClicked", &BackButton::ButtonClicked).NeedsInScene<SoundManager>();
}

void BackButton::ButtonClicked() {
  SoundManager::instance->PlayClickSound();
  engine::SceneManager& scenes = world().scenes();
  bool in_selection = scenes.ActiveSceneName() == scenes::kCakeSelection;
  scenes.Load(in_selection ? scenes::kMainMenu : scenes::kCakeSelection);
}

}  // namespace game
