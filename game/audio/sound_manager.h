#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/fx/particle_effect.h"

namespace game {

// The sound service of one scene: the scene's named sources, category lists from which one
// entry is picked at random, and particle bursts. Every component that makes a sound reaches
// the scene's manager through `instance`. A manager serves its own scene only: the next
// scene's manager takes over when the old one has been destroyed with its scene.
class SoundManager : public engine::Component {
 public:
  using Source = engine::Ref<engine::AudioSource>;
  using Sources = std::vector<Source>;
  using Effects = std::vector<engine::Ref<engine::ParticleEffect>>;

  static void Reflect(engine::TypeBuilder<SoundManager>& type);

  // The scene's live manager; reads as none once it has been destroyed.
  static inline engine::Ref<SoundManager> instance;

  Source bgSound1;  // menu, order note and selection music
  Source bgsound2;  // kitchen music
  Source bgsound3;  // a third tune
  Source ovenHeatingsound;
  Source ovenENDsound;
  Source burningSound;
  Source pour_1Sound;  // milk
  Source pour_2Sound;  // flour
  Source pour_3Sound;  // baking powder
  Source beaterSound;
  Source phoneRingSound;
  Source writingSound;
  Source victorySound;

  Sources list_click_sounds;
  Sources list_appreciation_sounds;
  Sources list_apply_sounds;
  Sources list_game_complete;
  Sources list_particle_sounds;
  Sources list_enter_sounds;
  Sources list_pickup_sounds;
  Sources wrong_drag_sound;
  Sources all_stoppable_sounds;

  Effects confeti;
  Effects fireworks;
  Effects coins_cash;

  void PlayClickSound();
  // A praise sound, a burst sound and a confetti burst, all at once.
  void PlayAppreciationSound();
  void PlayApplySound();
  void PlayGameCompletionSound();
  void PlayPickupSound();
  void PlayEnterSound();
  void PlayWrongDragSound();
  void PlayParticleSound();
  void PlayConfeti_Par();
  void PlayFireworkds_Par();
  void PlayCoins_Par();
  void StopAll_LoopingSounds();
  // Silence and restore the three background sources; a muted source stays muted when
  // played again, so the switch holds however often the music restarts.
  void MUSIC_OFF();
  void MUSIC_ON();

 protected:
  void OnCreate() override;

 private:
  void PlayRandom(const Sources& list);
  void PlayRandom(const Effects& list);
  void SetMusicMuted(bool muted);
};

}  // namespace game
