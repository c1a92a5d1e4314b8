/*
 * Fills a type registry with the platform's component types, each under a text name equal to its
 * C++ class name. No static object does this at start-up, so the function has to be called on the
 * registry that is to know them.
 */
#include "platform/anim/animator.h"
#include "platform/anim/tween_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/fx/particle_effect.h"
#include "platform/input/screen_anchor.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

void RegisterPlatformTypes(TypeRegistry& types) {
  types.Add<Image>("Image");
  types.Add<Button>("Button");
  types.Add<Text>("Text");
  types.Add<ScreenAnchor>("ScreenAnchor");
  types.Add<Animator>("Animator");
  types.Add<ParticleEffect>("ParticleEffect");
  types.Add<AudioSource>("AudioSource");
  types.Add<BoxCollider>("BoxCollider");
  types.Add<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
