#pragma once

#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"

namespace game {

// The cake picker. Each button shows its cake; a marker (child 0 of the button) stays on every
// cake not made yet, and a made cake shows its own small mark instead, so that losing the
// marker never reads as losing something. A press stores the cake, bounces its button with a
// cheer, and opens the mixing stage two seconds after the bounce.
class CakeSelection : public engine::Component {
 public:
  static constexpr double kBounceSeconds = 0.25;
  static constexpr double kSwitchDelay = 2;
  static constexpr double kFadeDelay = 0.5;
  static constexpr double kFadeSeconds = 1;

  static void Reflect(engine::TypeBuilder<CakeSelection>& type);

  engine::Ref<engine::Image> fadingLayer;  // opaque at the start, faded out, left in place
  std::vector<engine::Ref<engine::Object>> cakeButtons;  // entry i is cake i's button
  std::vector<const engine::Sprite*> cakeButotnSprites;  // cake i's picture
  std::vector<engine::Ref<engine::Object>> madeMarks;    // shown on cake i once it is made

  void LoadCakeButons();
  void SelectCake(int n);
  void DisableAllBtns();
  void SwitchScenes();

 protected:
  void OnStart() override;

 private:
  void Cheer();
};

}  // namespace game
