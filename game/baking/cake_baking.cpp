#include "game/baking/cake_baking.h"

#include "game/audio/sound_manager.h"
#include "game/drag/hop.h"
#include "game/effects/fly_off.h"
#include "game/effects/my_popup.h"
#include "game/effects/pulse.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/owned_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {
namespace {

constexpr double kIntroDelay = 0.5;
constexpr float kFrameGrowth = 1.2f;
constexpr double kBakeSeconds = 6;
constexpr double kSmokeDelay = 3;
constexpr float kNeedleHot = -75;
constexpr double kFrameGrowSeconds = 0.5;
constexpr double kBowlOutSeconds = 1;
constexpr double kOvenAwaySeconds = 1;
constexpr double kHolderArrives = 1;
constexpr float kBarShrink = 0.3f;
// Leaving, from the moment the cream is spread: the holder's exit starts at 1 s, the cover
// fades from 1.5 s, when the holder has drawn back, and the next stage loads at 2 s, cutting
// the holder's flight short.
constexpr double kLeaveWait = 0.5;
constexpr double kFadeSeconds = 0.5;

engine::Image& ImageOf(engine::Object& object) { return *object.GetComponent<engine::Image>(); }

}  // namespace

void CakeBaking::Reflect(engine::TypeBuilder<CakeBaking>& type) {
  using B = CakeBaking;
  type.Field("oven", &B::oven)
      .Required()
      .Field("ovenDoorOpen", &B::ovenDoorOpen)
      .Required()
      .Field("ovenDoorClose", &B::ovenDoorClose)
      .Required()
      .Child<engine::Button>({})
      .Field("cakeBowl", &B::cakeBowl)
      .Required()
      // Child 1 is the cooked cake, faded in as it bakes; the cake is the knife's target.
      .Field("cake", &B::cake)
      .Required()
      .Child<engine::BoxCollider>({})
      .Child<engine::Image>({1})
      .Field("creamLayer", &B::creamLayer)
      .Required()
      .Child<engine::Image>({});
  type.Field("smoke", &B::smoke)
      .Required()
      // Its parent, the bar's frame, pulses once the bake has run.
      .Field("progressBar", &B::progressBar)
      .Required()
      .Child<My_Popup>({engine::ChildRule::kParent})
      .Field("tempNeedle", &B::tempNeedle)
      .Required()
      .Field("creamHolder", &B::creamHolder)
      .Required()
      .Child<engine::Image>({0})
      // Child 1 is the knife loaded with cream; its child 0 shows the cream on the blade.
      .Field("knife", &B::knife)
      .Required()
      .Child<engine::BoxCollider>({})
      .Child<engine::Image>({1, 0})
      .Field("cakeFlavourObj", &B::cakeFlavourObj)
      .Required()
      .Child<engine::Image>({});
  for (auto [name, field] : {std::pair{"cakeFalvourSprite", &B::cakeFalvourSprite},
                             {"cakeCookedSprite", &B::cakeCookedSprite},
                             {"creamLayerSprite", &B::creamLayerSprite},
                             {"creamHolderSprite", &B::creamHolderSprite},
                             {"knifeCreamSprite", &B::knifeCreamSprite}}) {
    type.Field(name, field).Required().MinItems(4).AtLeastCount(counts::kCakes);
  }
  for (auto [name, field] : {std::pair{"bowlScenePos", &B::bowlScenePos},
                             {"bowlOvenPos", &B::bowlOvenPos},
                             {"creamHolderScePos", &B::creamHolderScePos},
                             {"cakeBowlInd", &B::cakeBowlInd},
                             {"ind_1", &B::ind_1},
                             {"cakeDragOutInd", &B::cakeDragOutInd},
                             {"ind_2", &B::ind_2},
                             {"creamInd", &B::creamInd}}) {
    type.Field(name, field).Required();
  }
  // Child 0's image fills as the cream spreads.
  type.Field("creamProgBar", &B::creamProgBar).Required().Child<engine::Image>({0});
  type.Field("fadingLayer", &B::fadingLayer)
      .Required()
      .State("stopped", &B::stopped_)
      .Operation("BakeTheCake", &B::BakeTheCake)
      .Operation("TapOnOvenToStop", &B::TapOnOvenToStop)
      .Operation("CreamApplied", &B::CreamApplied)
      .Operation("StartSmoke", &B::StartSmoke)
      .NeedsInScene<SoundManager>({"bgsound2", "ovenHeatingsound", "ovenENDsound"});
}

void CakeBaking::OnStart() {
  SoundManager::instance->bgsound2->Play();
  const int c = GameManager::Instance().selectedCake;
  ImageOf(*cakeFlavourObj).SetSprite(cakeFalvourSprite[c]);
  ImageOf(*cake->Child(1)).SetSprite(cakeCookedSprite[c]);
  ImageOf(*creamHolder->Child(0)).SetSprite(creamHolderSprite[c]);
  ImageOf(*knife->Child(1)->Child(0)).SetSprite(knifeCreamSprite[c]);
  ImageOf(*creamLayer).SetSprite(creamLayerSprite[c]);
  StartRoutine(IntroduceOven());
}

engine::Routine CakeBaking::IntroduceOven() {
  co_await engine::Wait(kIntroDelay);
  // The bowl pops in once the oven has.
  Pulse(Tweens(), oven->transform(), {}, [this] {
    Pulse(Tweens(), cakeBowl->transform());
    cakeBowlInd->SetActive(true);
    ind_1->SetActive(true);
  });
}

void CakeBaking::BakeTheCake() {
  ind_1->SetActive(false);
  SoundManager::instance->ovenHeatingsound->Play();
  ovenDoorClose->SetActive(true);
  ovenDoorOpen->SetActive(false);
  Tweens().Fade(ImageOf(*cake->Child(1)), 1, kBakeSeconds);
  Invoke("StartSmoke", kSmokeDelay);
  Tweens().Rotate(tempNeedle->transform(), {0, 0, kNeedleHot}, kBakeSeconds);
  Tweens().Fill(*progressBar, 1, kBakeSeconds).OnComplete([this] {
    // Done: the bar throbs and the door can be opened, whenever the player likes.
    ProgressFrame().GetComponent<My_Popup>()->SetEnabled(true);
    cakeDragOutInd->SetActive(true);
    ovenDoorClose->GetComponent<engine::Button>()->SetEnabled(true);
    SoundManager::instance->ovenENDsound->Play();
    ind_2->SetActive(true);
  });
}

void CakeBaking::StartSmoke() { smoke->Play(); }

void CakeBaking::TapOnOvenToStop() {
  // The door shows again while the oven leaves; its button goes off here, so that a second
  // tap cannot unload the oven twice.
  stopped_ = true;
  ovenDoorClose->GetComponent<engine::Button>()->SetEnabled(false);
  ind_2->SetActive(false);
  SoundManager& sounds = *SoundManager::instance;
  sounds.PlayClickSound();
  sounds.ovenHeatingsound->Stop();
  sounds.PlayConfeti_Par();
  sounds.PlayParticleSound();
  ovenDoorClose->SetActive(false);
  ovenDoorOpen->SetActive(true);
  StartRoutine(BringTheCakeOut());
}

engine::Routine CakeBaking::BringTheCakeOut() {
  // The bar's frame stops throbbing and grows once more.
  engine::Object& frame = ProgressFrame();
  frame.GetComponent<My_Popup>()->SetEnabled(false);
  frame.transform().SetLocalScale({1, 1, 1});
  co_await Tweens().Scale(frame.transform(), {kFrameGrowth, kFrameGrowth, 1}, kFrameGrowSeconds);
  engine::Transform& bowl = cakeBowl->transform();
  Tweens().Scale(bowl, {1, 1, 1}, kBowlOutSeconds);
  co_await Tweens().Move(bowl, bowlScenePos->transform().Position(), kBowlOutSeconds);
  // The bowl is back on the table: the door shuts, and the oven leaves as the cream comes.
  ovenDoorClose->SetActive(true);
  ovenDoorOpen->SetActive(false);
  Tweens().MoveX(oven->transform(), kOffScreenX, kOvenAwaySeconds);
  StartRoutine(CallCreamHolder());
}

engine::Routine CakeBaking::CallCreamHolder() {
  co_await Hop(Tweens(), creamHolder->transform(), *creamHolderScePos, kHolderArrives);
  cake->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  knife->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  smoke->Stop();
  creamInd->SetActive(true);
  creamProgBar->SetActive(true);
  Pulse(Tweens(), creamProgBar->transform());
}

void CakeBaking::CreamApplied() {
  Pulse(Tweens(), creamProgBar->transform(), {.rest = kBarShrink},
        [this] { creamProgBar->SetActive(false); });
  StartRoutine(SwitchScene());
}

engine::Routine CakeBaking::SwitchScene() {
  co_await engine::Wait(kLeaveWait);
  co_await FlyOff(Tweens(), creamHolder->transform(), FlyOffSide::kRight);
  co_await Tweens().Fade(*fadingLayer, 1, kFadeSeconds);
  world().scenes().Load(scenes::kCakeDecoration);
}

engine::Object& CakeBaking::ProgressFrame() const { return *progressBar->object().Parent(); }

}  // namespace game
