/*
 * Runs the order note as one timed routine. OnStart begins the music and the routine, which waits
 * two seconds before each of its four steps: the phone, the pen, the note and the load of the next
 * scene.
 */
#include "game/flow/order.h"

#include "game/audio/sound_manager.h"
#include "game/flow/catalogue.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"

namespace game {

void Order::Reflect(engine::TypeBuilder<Order>& type) {
  type.Field("order", &Order::order)
      .Required()
      .Child<engine::Image>({})
      .Field("pen", &Order::pen)
      .Required()
      .Child<engine::Animator>({})
      .Field("vib", &Order::vib)
      .Required()
      .Field("orderSprite", &Order::orderSprite)
      .Required()
      .NeedsInScene<SoundManager>({"bgSound1", "phoneRingSound", "writingSound"});
}

void Order::OnStart() {
  SoundManager::instance->bgSound1->Play();
  StartRoutine(NoteOrder());
}

engine::Routine Order::NoteOrder() {
  co_await engine::Wait(2);
  vib->SetActive(true);
  SoundManager::instance->phoneRingSound->Play();
  co_await engine::Wait(2);
  pen->GetComponent<engine::Animator>()->SetEnabled(true);
  SoundManager::instance->writingSound->Play();
  co_await engine::Wait(2);
  // With three sprites the call is Range(0, 3), and k must be 0, 1 or 2 to index the array.
  int k = world().random().Range(0, static_cast<int>(orderSprite.size()));
  // The picture is set while the note is still hidden, so the note appears with the drawn sprite.
  order->GetComponent<engine::Image>()->SetSprite(orderSprite[k]);
  order->SetActive(true);
  co_await engine::Wait(2);
  world().scenes().Load(scenes::kCakeSelection);
}

}  // namespace game
