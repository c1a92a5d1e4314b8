#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Drives the loading curtain: the Animator on its own object plays "loadingStart" when the
// scene starts and "loadingEnd" on request.
class LoaderUnLoader : public engine::Component {
 public:
  static constexpr const char* kStartState = "loadingStart";
  static constexpr const char* kEndState = "loadingEnd";

  static void Reflect(engine::TypeBuilder<LoaderUnLoader>& type);

  void UnloadSceneAnimation();
  // Freezes the curtain in the pose it reached.
  void AnimatorOff();

 protected:
  void OnStart() override;

 private:
  void PlayState(const char* state);
};

}  // namespace game
