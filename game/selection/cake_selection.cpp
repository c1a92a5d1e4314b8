/*
 * Shows which cakes are made and carries a choice on to the mixing stage. At the start the saved
 * level numbers decide each button's marks. A press then runs a chain: the choice goes into
 * GameManager, the buttons go dead, the pulse ends in Cheer, and Cheer's delayed call loads the
 * next scene. The lists run in parallel, so one index stands for the same cake in the buttons,
 * sprites, marks and saved levels.
 */
#include "game/selection/cake_selection.h"

#include "game/audio/sound_manager.h"
#include "game/effects/pulse.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "game/flow/list_index.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {
namespace {

// The pressed button stays a little bigger until the scene changes.
constexpr PulseShape kBounce{.peak = 1.2f, .rest = 1.1f, .half = CakeSelection::kBounceSeconds};

}  // namespace

void CakeSelection::Reflect(engine::TypeBuilder<CakeSelection>& type) {
  using C = CakeSelection;
  type.Field("fadingLayer", &C::fadingLayer)
      .Required()
      // Each button shows its cake's picture, and its child 0 marks a cake not made yet.
      .Field("cakeButtons", &C::cakeButtons)
      .Required()
      .DefinesCount(counts::kCakes)
      .Child<engine::Image, engine::Button>({})
      .Child({0})
      .Field("cakeButotnSprites", &C::cakeButotnSprites)
      .AtLeastAsLongAs("cakeButtons")
      .Field("madeMarks", &C::madeMarks)
      .Required()
      .AsLongAs("cakeButtons")
      .Operation("LoadCakeButons", &C::LoadCakeButons)
      .Operation("SelectCake", &C::SelectCake)
      .Indexes("cakeButtons")
      .Operation("DisableAllBtns", &C::DisableAllBtns)
      .Operation("SwitchScenes", &C::SwitchScenes)
      .NeedsInScene<SoundManager>({"bgSound1"});
}

void CakeSelection::OnStart() {
  SoundManager::instance->bgSound1->Play();
  LoadCakeButons();
  // The fade starts 0.5 seconds in and lasts 1, so the layer is clear 1.5 seconds after the start.
  Tweens().Fade(*fadingLayer, 0, kFadeSeconds).SetDelay(kFadeDelay);
}

void CakeSelection::LoadCakeButons() {
  for (std::size_t i = 0; i < cakeButtons.size(); ++i) {
    engine::Object& button = *cakeButtons[i];
    button.GetComponent<engine::Image>()->SetSprite(cakeButotnSprites[i]);
    const bool made = world().prefs().GetInt(prefs::LevelNumberKey(static_cast<int>(i))) == 1;
    // Child 0 is only ever hidden here, so it has to be active in the scene for a cake not made
    // yet; the made mark is set both ways.
    if (made) button.Child(0)->SetActive(false);
    madeMarks[i]->SetActive(made);
  }
}

void CakeSelection::SelectCake(int n) {
  // A refused index ends here, with the buttons still live and the stored choice unchanged.
  if (!IndexInList(*this, "SelectCake", n)) return;
  SoundManager::instance->PlayClickSound();
  // Disabled before the bounce, so that a second press during it or the wait after it cannot
  // change the cake or start another scene load.
  DisableAllBtns();
  GameManager::Instance().selectedCake = n;
  engine::Object& button = *cakeButtons[n];
  Pulse(Tweens(), button.transform(), kBounce, [this] { Cheer(); });
}

void CakeSelection::DisableAllBtns() {
  for (const engine::Ref<engine::Object>& button : cakeButtons) {
    button->GetComponent<engine::Button>()->SetEnabled(false);
  }
}

void CakeSelection::SwitchScenes() { world().scenes().Load(scenes::kIngredientsMixing); }

void CakeSelection::Cheer() {
  SoundManager::instance->PlayAppreciationSound();
  // The call goes by name, so the string must match the operation registered in Reflect.
  Invoke("SwitchScenes", kSwitchDelay);
}

}  // namespace game
