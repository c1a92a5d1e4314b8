/*
 * Ties the game's component classes to the names that scene files use for them, with one Add call
 * per class, grouped by the part of the game they serve. The names are string literals, separate
 * from the class names, so renaming a class in code leaves existing scene files readable as long
 * as its string stays the same. Draggable items also name Drag as a second type, so that code can
 * ask for a Drag without knowing which item it has. Nothing is kept here: the registry passed in
 * receives it all.
 */
#include "game/game_types.h"

#include "game/album/album_button.h"
#include "game/album/cake_album.h"
#include "game/album/made_cake_pictures.h"
#include "game/audio/sound_manager.h"
#include "game/baking/cake_baking.h"
#include "game/baking/cake_bowl_drag.h"
#include "game/baking/knife_drag.h"
#include "game/decoration/decoration.h"
#include "game/decoration/decoration_hint.h"
#include "game/drag/drag.h"
#include "game/drag/drag_answers.h"
#include "game/drag/early_touch.h"
#include "game/drag/tap_on_goal.h"
#include "game/drag/tap_to_place.h"
#include "game/effects/indicator.h"
#include "game/effects/my_idle_breath.h"
#include "game/effects/my_popup.h"
#include "game/effects/my_rotation_shaker.h"
#include "game/effects/my_shaker.h"
#include "game/effects/spin_rotation.h"
#include "game/flow/back_button.h"
#include "game/flow/loader_un_loader.h"
#include "game/flow/main_menu.h"
#include "game/flow/order.h"
#include "game/flow/privacy_policy_quenlix.h"
#include "game/flow/privacy_visit.h"
#include "game/flow/splash.h"
#include "game/flow/timed_splash.h"
#include "game/mixing/baking_powder_drag.h"
#include "game/mixing/butter_drag.h"
#include "game/mixing/egg_breaking_animation_call_back.h"
#include "game/mixing/egg_drag.h"
#include "game/mixing/flour_drag.h"
#include "game/mixing/fruit_drag.h"
#include "game/mixing/ingredients_mixing.h"
#include "game/mixing/milk_drag.h"
#include "game/selection/cake_selection.h"
#include "game/selection/per_cake_sprite.h"
#include "game/ui/back_key_calls.h"
#include "game/ui/gated_link.h"
#include "game/ui/grown_ups_gate.h"
#include "game/ui/language_button.h"
#include "game/ui/tap_to_place_switch.h"
#include "game/ui/toast_message.h"
#include "game/ui/ui_manager.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
  // Start-up, menu and navigation.
  types.Add<PrivacyVisit>("PrivacyVisit");
  types.Add<Splash>("Splash");
  // Differs from the entry above only in the case of its first letter, yet it is another class:
  // Splash fills a bar and opens the main menu, while this one waits and opens the scene named in
  // main_scene. The two strings must stay distinct.
  types.Add<splash>("splash");
  types.Add<PrivacyPolicy_Quenlix>("PrivacyPolicy_Quenlix");
  types.Add<LoaderUnLoader>("LoaderUnLoader");
  types.Add<MainMenu>("MainMenu");
  types.Add<Order>("Order");
  types.Add<BackButton>("BackButton");
  // Cake selection.
  types.Add<CakeSelection>("CakeSelection");
  types.Add<PerCakeSprite>("PerCakeSprite");
  // The album of the cakes made.
  types.Add<CakeAlbum>("CakeAlbum");
  types.Add<AlbumButton>("AlbumButton");
  types.Add<MadeCakePictures>("MadeCakePictures");
  // Draggable items, and the mixing stage.
  types.Add<Drag>("Drag");
  types.Add<DragAnswers>("DragAnswers");
  types.Add<EarlyTouch>("EarlyTouch");
  types.Add<TapToPlace>("TapToPlace");
  types.Add<TapOnGoal>("TapOnGoal");
  types.Add<IngredientsMixing>("IngredientsMixing");
  // The second type is the base under which the item can also be found. IngredientsMixing relies
  // on it: its Reflect requires a Drag on the flour object, and InitiateScene reads is_dragable
  // through GetComponent<Drag>.
  types.Add<FlourDrag, Drag>("FlourDrag");
  types.Add<MilkDrag, Drag>("MilkDrag");
  // FlourDrag and BakingPowderDrag derive from PourDrag, but the base named here is still Drag,
  // the type that lookups use.
  types.Add<BakingPowderDrag, Drag>("BakingPowderDrag");
  types.Add<EggDrag, Drag>("EggDrag");
  types.Add<ButterDrag, Drag>("ButterDrag");
  types.Add<FruitDrag, Drag>("FruitDrag");
  // Not a draggable item, so it has no second type: it derives from Component and only passes an
  // animation event on to its bindings.
  types.Add<EggBreakingAnimationCallBack>("EggBreakingAnimationCallBack");
  // The baking stage.
  types.Add<CakeBaking>("CakeBaking");
  types.Add<CakeBowlDrag, Drag>("CakeBowlDrag");
  types.Add<KnifeDrag, Drag>("KnifeDrag");
  // The decoration stage and the judging.
  types.Add<Decoration>("Decoration");
  types.Add<DecorationHint>("DecorationHint");
  // Motion effects.
  types.Add<My_IdleBreath>("My_IdleBreath");
  types.Add<My_Popup>("My_Popup");
  types.Add<My_Shaker>("My_Shaker");
  types.Add<My_RotationShaker>("My_RotationShaker");
  types.Add<SpinRotation>("SpinRotation");
  types.Add<Indicator>("Indicator");
  // Audio.
  types.Add<SoundManager>("SoundManager");
  // The Android toast.
  types.Add<ToastMessage>("ToastMessage");
  // The in-game menu and its dialogs.
  types.Add<UiManager>("UiManager");
  types.Add<GrownUpsGate>("GrownUpsGate");
  types.Add<GatedLink>("GatedLink");
  types.Add<LanguageButton>("LanguageButton");
  types.Add<TapToPlaceSwitch>("TapToPlaceSwitch");
  types.Add<BackKeyCalls>("BackKeyCalls");
}

}  // namespace game
