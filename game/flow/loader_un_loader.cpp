/*
 * Plays the start state when the scene starts and the end state on request, both through
 * PlayState, on the Animator that Reflect requires on the same object.
 */
#include "game/flow/loader_un_loader.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"

namespace game {

void LoaderUnLoader::Reflect(engine::TypeBuilder<LoaderUnLoader>& type) {
  type.Operation("UnloadSceneAnimation", &LoaderUnLoader::UnloadSceneAnimation)
      .Operation("AnimatorOff", &LoaderUnLoader::AnimatorOff)
      .NeedsOnObject<engine::Animator>();
}

void LoaderUnLoader::OnStart() { PlayState(kStartState); }

void LoaderUnLoader::UnloadSceneAnimation() { PlayState(kEndState); }

void LoaderUnLoader::AnimatorOff() { object().GetComponent<engine::Animator>()->SetEnabled(false); }

void LoaderUnLoader::PlayState(const char* state) {
  engine::Animator* animator = object().GetComponent<engine::Animator>();
  // AnimatorOff may have disabled the Animator earlier, so it is enabled before the state plays.
  animator->SetEnabled(true);
  animator->Play(state);
}

}  // namespace game
