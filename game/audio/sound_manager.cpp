/*
 * Plays the scene's sounds and particle bursts for other components, which reach it through the
 * static instance. OnCreate claims that reference, or destroys its own object if another live
 * manager holds it, and then applies the stored music switch. The category methods all end in
 * PlayRandom, which picks one entry of a list, while named sources are played directly by their
 * users. Muting is kept apart from playing and stopping, and touches only the three background
 * sources.
 */
#include "game/audio/sound_manager.h"

#include "game/flow/catalogue.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace game {

// No field is marked required, so a scene may leave sources out; the methods here test a reference
// before using it. A component that depends on a certain source declares that itself, as CakeAlbum
// does with bgSound1.
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& type) {
  using S = SoundManager;
  type.Field("bgSound1", &S::bgSound1)
      .Field("bgsound2", &S::bgsound2)
      .Field("bgsound3", &S::bgsound3)
      .Field("ovenHeatingsound", &S::ovenHeatingsound)
      .Field("ovenENDsound", &S::ovenENDsound)
      .Field("burningSound", &S::burningSound)
      .Field("pour_1Sound", &S::pour_1Sound)
      .Field("pour_2Sound", &S::pour_2Sound)
      .Field("pour_3Sound", &S::pour_3Sound)
      .Field("beaterSound", &S::beaterSound)
      .Field("phoneRingSound", &S::phoneRingSound)
      .Field("writingSound", &S::writingSound)
      .Field("victorySound", &S::victorySound)
      .Field("list_click_sounds", &S::list_click_sounds)
      .Field("list_appreciation_sounds", &S::list_appreciation_sounds)
      .Field("list_apply_sounds", &S::list_apply_sounds)
      .Field("list_game_complete", &S::list_game_complete)
      .Field("list_particle_sounds", &S::list_particle_sounds)
      .Field("list_enter_sounds", &S::list_enter_sounds)
      .Field("list_pickup_sounds", &S::list_pickup_sounds)
      .Field("wrong_drag_sound", &S::wrong_drag_sound)
      .Field("all_stoppable_sounds", &S::all_stoppable_sounds)
      .Field("confeti", &S::confeti)
      .Field("fireworks", &S::fireworks)
      .Field("coins_cash", &S::coins_cash);
  type.Operation("PlayClickSound", &S::PlayClickSound)
      .Operation("PlayAppreciationSound", &S::PlayAppreciationSound)
      .Operation("PlayApplySound", &S::PlayApplySound)
      .Operation("PlayGameCompletionSound", &S::PlayGameCompletionSound)
      .Operation("PlayPickupSound", &S::PlayPickupSound)
      .Operation("PlayEnterSound", &S::PlayEnterSound)
      .Operation("PlayWrongDragSound", &S::PlayWrongDragSound)
      .Operation("PlayParticleSound", &S::PlayParticleSound)
      .Operation("PlayConfeti_Par", &S::PlayConfeti_Par)
      .Operation("PlayFireworkds_Par", &S::PlayFireworkds_Par)
      .Operation("PlayCoins_Par", &S::PlayCoins_Par)
      .Operation("StopAll_LoopingSounds", &S::StopAll_LoopingSounds)
      .Operation("MUSIC_OFF", &S::MUSIC_OFF)
      .Operation("MUSIC_ON", &S::MUSIC_ON);
}

void SoundManager::OnCreate() {
  // A live manager keeps the post; the previous scene's one reads as none once destroyed.
  if (instance && instance.get() != this) {
    // The whole object goes, not just this component. Returning at once keeps the surplus manager
    // from replacing the instance or muting its own sources.
    world().Destroy(object());
    return;
  }
  instance = this;
  // The music switch is stored, so it holds in scenes without the in-game menu too.
  if (world().prefs().GetInt(prefs::kMusicValue) == 1) MUSIC_OFF();
}

void SoundManager::PlayClickSound() { PlayRandom(list_click_sounds); }

// The three picks are independent, so an empty list silences its own part and the others still
// play.
void SoundManager::PlayAppreciationSound() {
  PlayRandom(list_appreciation_sounds);
  PlayParticleSound();
  PlayConfeti_Par();
}

void SoundManager::PlayApplySound() { PlayRandom(list_apply_sounds); }
void SoundManager::PlayGameCompletionSound() { PlayRandom(list_game_complete); }
void SoundManager::PlayPickupSound() { PlayRandom(list_pickup_sounds); }
void SoundManager::PlayEnterSound() { PlayRandom(list_enter_sounds); }
void SoundManager::PlayWrongDragSound() { PlayRandom(wrong_drag_sound); }
void SoundManager::PlayParticleSound() { PlayRandom(list_particle_sounds); }
void SoundManager::PlayConfeti_Par() { PlayRandom(confeti); }
void SoundManager::PlayFireworkds_Par() { PlayRandom(fireworks); }
void SoundManager::PlayCoins_Par() { PlayRandom(coins_cash); }

// Stops what is listed in all_stoppable_sounds and nothing else; a source must be in that list to
// be reached. The mute state is left alone, so this does not act as the music switch.
void SoundManager::StopAll_LoopingSounds() {
  for (const Source& source : all_stoppable_sounds) {
    if (source) source->Stop();
  }
}

void SoundManager::MUSIC_OFF() { SetMusicMuted(true); }
void SoundManager::MUSIC_ON() { SetMusicMuted(false); }

// Walks pointers to the three fields, so the references themselves are not copied. The stored
// preference is only read in OnCreate and is not written here, so a caller that wants the choice
// to last must store it.
void SoundManager::SetMusicMuted(bool muted) {
  for (const Source* source : {&bgSound1, &bgsound2, &bgsound3}) {
    if (*source) (*source)->SetMute(muted);
  }
}

// An empty list is an authoring slip the game tolerates: nothing plays.
void SoundManager::PlayRandom(const Sources& list) {
  if (list.empty()) return;
  // The size is passed as the upper bound, which relies on Range leaving that bound out: 3 entries
  // give indexes 0 to 2. An unset entry can be picked too, and then nothing plays.
  const Source& pick = list[world().random().Range(0, static_cast<int>(list.size()))];
  if (pick) pick->Play();
}

// Follows the same rules as the overload for sounds; the type of the list alone decides whether a
// source or a particle effect is played.
void SoundManager::PlayRandom(const Effects& list) {
  if (list.empty()) return;
  const auto& pick = list[world().random().Range(0, static_cast<int>(list.size()))];
  if (pick) pick->Play();
}

}  // namespace game
