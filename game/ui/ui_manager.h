#pragma once

#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

namespace game {

// The in-game menu and dialogs. The menu button slides the menu items out to their anchors
// and back onto itself; the menu folds away 5 s after it opened or a switch was last pressed.
// The music and sound switches keep their state in the preferences, so every scene's menu
// starts as the last one left them. Dialogs pop open one at a time under a common root.
class UiManager : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 1;
  static constexpr double kAutoCloseSeconds = 5;
  static constexpr double kDialogueStepSeconds = 0.5;
  static constexpr float kDialoguePeak = 1.2f;
  static constexpr float kDialogueFolded = 0.3f;

  static void Reflect(engine::TypeBuilder<UiManager>& type);

  using ObjectRef = engine::Ref<engine::Object>;

  std::vector<ObjectRef> btns;           // the menu items, hidden while the menu is closed
  std::vector<ObjectRef> btn_positions;  // entry i is where item i rests while open
  ObjectRef default_btn_pos;             // the menu button's place, where the items gather
  engine::Ref<engine::Image> music_btn, sound_btn;
  const engine::Sprite* music_on_sp = nullptr;
  const engine::Sprite* music_off_sp = nullptr;
  const engine::Sprite* sound_on_sp = nullptr;
  const engine::Sprite* sound_off_sp = nullptr;
  ObjectRef dialogues;  // the root the dialogs show under; hidden while none is open
  ObjectRef exit_dialogue;

  void Oepn_Menu_Items();
  void Close_Menu_Items();
  void SetActiveOffBTNS();
  void Click_Home_Btn();
  void Click_Back_Btn();
  void ReplayBtn();
  void Click_Music_ON_OFF();
  void Sound_ON_OFF();
  void ClickPrivacyPolicy();
  void ClickMoreGames();
  void RateGame();
  void OPEN_DIALOGUE(engine::Object* dummyDialogue);
  void CLOSE_DIALOGUE();
  void Open_Exit_Dialogue();
  void ExitGame();
  void TrunOffUnnecessarySounds();

 protected:
  void OnStart() override;

 private:
  void RestartAutoOff();
  engine::Routine Auto_Off();
  void Fold();
  void LeaveFor(const char* scene);

  bool is_open = false;
  bool is_music_on = true;
  bool is_sound_on = true;
  ObjectRef activeDialogue;
  engine::RoutineId auto_off_ = 0;
};

}  // namespace game
