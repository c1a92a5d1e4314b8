#include "game/ui/ui_manager.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/effects/pulse.h"
#include "game/flow/catalogue.h"
#include "game/flow/settings.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/app_services.h"
#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"

namespace game {
namespace {

constexpr int kStoppedFireworks = 2;

}  // namespace

void UiManager::Reflect(engine::TypeBuilder<UiManager>& type) {
  using U = UiManager;
  type.Field("btns", &U::btns)
      .Required()
      .Field("btn_positions", &U::btn_positions)
      .Required()
      .AtLeastAsLongAs("btns")
      .Field("default_btn_pos", &U::default_btn_pos)
      .Required()
      .Field("music_btn", &U::music_btn)
      .Required()
      .Field("sound_btn", &U::sound_btn)
      .Required();
  for (auto [name, field] : {std::pair{"music_on_sp", &U::music_on_sp},
                             {"music_off_sp", &U::music_off_sp},
                             {"sound_on_sp", &U::sound_on_sp},
                             {"sound_off_sp", &U::sound_off_sp}}) {
    type.Field(name, field).Required();
  }
  type.Field("dialogues", &U::dialogues)
      .Required()
      .Field("exit_dialogue", &U::exit_dialogue)
      .Required();
  type.State("is_open", &U::is_open)
      .State("is_music_on", &U::is_music_on)
      .State("is_sound_on", &U::is_sound_on)
      .State("activeDialogue", &U::activeDialogue);
  type.Operation("Oepn_Menu_Items", &U::Oepn_Menu_Items)
      .Operation("Close_Menu_Items", &U::Close_Menu_Items)
      .Operation("SetActiveOffBTNS", &U::SetActiveOffBTNS)
      .Operation("Click_Home_Btn", &U::Click_Home_Btn)
      .Operation("Click_Back_Btn", &U::Click_Back_Btn)
      .Operation("ReplayBtn", &U::ReplayBtn)
      .Operation("Click_Music_ON_OFF", &U::Click_Music_ON_OFF)
      .Operation("Sound_ON_OFF", &U::Sound_ON_OFF)
      .Operation("ClickPrivacyPolicy", &U::ClickPrivacyPolicy)
      .Operation("ClickMoreGames", &U::ClickMoreGames)
      .Operation("RateGame", &U::RateGame)
      .Operation("OPEN_DIALOGUE", &U::OPEN_DIALOGUE)
      .Operation("CLOSE_DIALOGUE", &U::CLOSE_DIALOGUE)
      .Operation("Open_Exit_Dialogue", &U::Open_Exit_Dialogue)
      .Operation("ExitGame", &U::ExitGame)
      .Operation("TrunOffUnnecessarySounds", &U::TrunOffUnnecessarySounds)
      .NeedsInScene<SoundManager>({"fireworks"});
}

void UiManager::OnStart() {
  // A switch left off in an earlier scene or run is off here too; "on" is the authored look.
  if (world().prefs().GetInt(prefs::kMusicValue, 0) == 1) {
    music_btn->SetSprite(music_off_sp);
    SoundManager::instance->MUSIC_OFF();
    is_music_on = false;
  }
  if (world().prefs().GetInt(prefs::kSoundValue, 0) == 1) {
    world().audio().SetListenerVolume(0);
    sound_btn->SetSprite(sound_off_sp);
    is_sound_on = false;
  }
}

void UiManager::Oepn_Menu_Items() {
  // Whatever slide is under way stops where it is, and a fold's pending hide with it.
  for (const ObjectRef& item : btns) world().tweens().Kill(item->transform());
  if (is_open) {
    Fold();
  } else {
    for (std::size_t i = 0; i < btns.size(); ++i) {
      btns[i]->SetActive(true);
      Tweens().Move(btns[i]->transform(), btn_positions[i]->transform().Position(), kSlideSeconds);
    }
  }
  is_open = !is_open;
  if (is_open) RestartAutoOff();
}

void UiManager::Close_Menu_Items() {
  if (is_open) RestartAutoOff();
}

void UiManager::SetActiveOffBTNS() {
  for (const ObjectRef& item : btns) item->SetActive(false);
}

void UiManager::Click_Home_Btn() { LeaveFor(scenes::kHomeAlias); }

void UiManager::Click_Back_Btn() { LeaveFor(scenes::kSelectionAlias); }

void UiManager::ReplayBtn() {
  engine::SceneManager& scenes = world().scenes();
  scenes.Load(scenes.ActiveSceneName());
}

void UiManager::Click_Music_ON_OFF() {
  SoundManager& sounds = *SoundManager::instance;
  sounds.PlayClickSound();
  if (is_music_on) {
    music_btn->SetSprite(music_off_sp);
    sounds.MUSIC_OFF();
    world().prefs().SetInt(prefs::kMusicValue, 1);
  } else {
    music_btn->SetSprite(music_on_sp);
    sounds.MUSIC_ON();
    world().prefs().SetInt(prefs::kMusicValue, 0);
  }
  is_music_on = !is_music_on;
  Close_Menu_Items();
}

void UiManager::Sound_ON_OFF() {
  // The click is asked for first: heard when the sound comes on, cut at once when it goes off.
  SoundManager::instance->PlayClickSound();
  if (is_sound_on) {
    world().audio().SetListenerVolume(0);
    sound_btn->SetSprite(sound_off_sp);
    world().prefs().SetInt(prefs::kSoundValue, 1);
  } else {
    world().audio().SetListenerVolume(1);
    sound_btn->SetSprite(sound_on_sp);
    world().prefs().SetInt(prefs::kSoundValue, 0);
  }
  is_sound_on = !is_sound_on;
  Close_Menu_Items();
}

void UiManager::ClickPrivacyPolicy() {
  SoundManager::instance->PlayClickSound();
  world().app().OpenUrl(
      settings::PrivacyPolicyAddress(world().assets().Folder(), world().catalogue().Language()));
}

void UiManager::ClickMoreGames() {
  SoundManager::instance->PlayClickSound();
  world().app().OpenUrl(settings::kMoreGamesAddress);
}

void UiManager::RateGame() {
  SoundManager& sounds = *SoundManager::instance;
  sounds.PlayClickSound();
  world().prefs().SetInt(prefs::kHasRated, 1);
  sounds.PlayClickSound();
  world().app().OpenUrl(settings::StoreDetailsAddress(world().app().ApplicationId()));
}

void UiManager::OPEN_DIALOGUE(engine::Object* dummyDialogue) {
  if (!dummyDialogue) return;
  if (activeDialogue) {
    engine::Transform& shown = activeDialogue->transform();
    // The replaced dialog's pop or close stops here: it would otherwise scale a hidden dialog
    // or, finishing, hide the one being opened and the root with it.
    world().tweens().Kill(shown);
    activeDialogue->SetActive(false);
    shown.SetLocalScale({kDialogueFolded, kDialogueFolded, 1});
  }
  dialogues->SetActive(true);
  activeDialogue = dummyDialogue;
  dummyDialogue->SetActive(true);
  Pulse(Tweens(), dummyDialogue->transform(), {kDialoguePeak, 1, kDialogueStepSeconds});
}

void UiManager::CLOSE_DIALOGUE() {
  if (!activeDialogue) return;
  // The close belongs to the dialog shown when it began, whatever opens in the meantime.
  ObjectRef closing = activeDialogue;
  // Out a little and then in, past its rest, to nothing; the tweens end with the dialog, so it
  // is still there to hide when they complete.
  Pulse(Tweens(), closing->transform(), {kDialoguePeak, kDialogueFolded, kDialogueStepSeconds},
        [this, closing] {
          closing->SetActive(false);
          dialogues->SetActive(false);
        });
}

void UiManager::Open_Exit_Dialogue() {
  CLOSE_DIALOGUE();
  OPEN_DIALOGUE(exit_dialogue.get());
}

void UiManager::ExitGame() {
  SoundManager::instance->PlayClickSound();
  world().app().Quit();
}

void UiManager::TrunOffUnnecessarySounds() { SoundManager::instance->StopAll_LoopingSounds(); }

void UiManager::RestartAutoOff() {
  if (auto_off_) StopRoutine(auto_off_);
  auto_off_ = StartRoutine(Auto_Off());
}

engine::Routine UiManager::Auto_Off() {
  co_await engine::Wait(kAutoCloseSeconds);
  if (is_open) {
    Fold();
    is_open = false;
  }
}

void UiManager::Fold() {
  const engine::Vec3 home = default_btn_pos->transform().Position();
  for (const ObjectRef& item : btns) {
    Tweens().Move(item->transform(), home, kSlideSeconds).OnComplete([this] {
      SetActiveOffBTNS();
    });
  }
}

void UiManager::LeaveFor(const char* scene) {
  SoundManager& sounds = *SoundManager::instance;
  sounds.PlayClickSound();
  world().scenes().Load(scene);
  // The load lands next frame; the fireworks stop now, so none is left bursting meanwhile.
  const std::size_t count = std::min<std::size_t>(kStoppedFireworks, sounds.fireworks.size());
  for (std::size_t i = 0; i < count; ++i) sounds.fireworks[i]->Stop();
}

}  // namespace game
