/*
 * Directs the mixing stage as a chain of steps. OnStart dresses the scene for the chosen cake;
 * after that, an ingredient that is done calls the method here that releases the next one by
 * enabling its collider and showing its hand. The butter ends the first half: the shelf is
 * cleared, the fruit enters, and its landing starts the beating, which loads the baking scene. No
 * step counter is kept, so progress lives in the scene objects and the methods rely on being
 * called in order.
 */
#include "game/mixing/ingredients_mixing.h"

#include "game/audio/sound_manager.h"
#include "game/drag/drag.h"
#include "game/drag/hop.h"
#include "game/effects/fly_off.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween_animation.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/owned_tweens.h"
#include "platform/ui/image.h"

namespace game {
namespace {

constexpr double kFirstHintDelay = 1;
constexpr double kCrackSeconds = 0.2;
constexpr double kEggFallSeconds = 0.5;
constexpr double kFruitDelay = 1.5;
constexpr double kFruitEntrySeconds = 1;
// The beating, from the fruit's landing to the next stage: 9.2 s in all.
constexpr double kBeaterArrives = 1;
// The total is 1 + 1 + 0.7 + 3 + 1 + 2.5 = 9.2, so a change to one of these values changes it too.
constexpr double kHeadLowers = 1;
constexpr double kHeadSettles = 0.7;
constexpr double kBeatSeconds = 3;
constexpr double kAfterBeat = 1;
constexpr double kCheerSeconds = 2.5;

// Dereferences without a check, so it may only be given objects for which Reflect demands an
// Image.
engine::Image& ImageOf(engine::Object& object) { return *object.GetComponent<engine::Image>(); }

void Dress(engine::Object& object, const engine::Sprite* sprite) {
  engine::Image& image = ImageOf(object);
  image.SetSprite(sprite);
  // Must follow SetSprite, since the size comes from the sprite now set.
  image.SetNativeSize();
}

}  // namespace

void IngredientsMixing::Reflect(engine::TypeBuilder<IngredientsMixing>& type) {
  using M = IngredientsMixing;
  // The Child rules mirror the Child and GetComponent calls made further down, which do not test
  // for null. A new lookup there needs a matching rule here.
  type.Field("flour", &M::flour)
      .Required()
      .Child<Drag>({})
      .Field("milk", &M::milk)
      .Required()
      .Child<engine::BoxCollider>({})
      .Field("salt", &M::salt)
      .Required()
      .Field("bakingPowder", &M::bakingPowder)
      .Required()
      .Child<engine::BoxCollider>({})
      .Field("eggholder", &M::eggholder)
      .Required()
      // The whole egg hides its picture, then its child 0, the cracked egg, shows; child 2 of
      // that falls into the bowl, drawn in front of the two shells before it.
      .Field("egg", &M::egg)
      .Required()
      .Child<engine::Image, engine::BoxCollider>({})
      .Child({0})
      .Child({0, 2}, "Yolk")
      .Field("eggInBowl", &M::eggInBowl)
      .Required()
      .Field("tapButtonForEgg", &M::tapButtonForEgg)
      .Required()
      .Field("butterHolder", &M::butterHolder)
      .Required()
      .Child<engine::BoxCollider>({0})
      // The butter goes into the container of the bowl's layers, behind its last three.
      .Field("flourBowlLayer", &M::flourBowlLayer)
      .Required()
      .Child({engine::ChildRule::kParent, 2})
      .Field("milkBowlLayer", &M::milkBowlLayer)
      .Required()
      .Field("saltBowlLayer", &M::saltBowlLayer)
      .Required()
      .Field("mixingLayer", &M::mixingLayer)
      .Required()
      .Child<engine::Animator>({})
      .Child<engine::Image>({0})
      .Child<engine::Image>({1})
      .Field("fruitLayer", &M::fruitLayer)
      .Required()
      .Child<engine::Image>({});
  // Two sprites per cake, for child 0 and child 1 of mixingLayer; eight items therefore cover four
  // cakes.
  type.Field("mixingLayerAnimSp", &M::mixingLayerAnimSp)
      .Required()
      .MinItems(8)
      .AtLeastCount(counts::kCakes, 2);
  // The beater plays its tween, then its head (child 0 of child 0) its own, then beats.
  type.Field("beeterMachine", &M::beeterMachine)
      .Required()
      .Child<engine::TweenAnimation>({})
      .Child<engine::TweenAnimation, engine::Animator>({0, 0})
      .Field("fruitToBeAdded", &M::fruitToBeAdded)
      .Required()
      .Child<engine::Image, engine::BoxCollider>({})
      .Field("fruitScePos", &M::fruitScePos)
      .Required();
  // One sprite per cake, indexed by selectedCake directly; four items are the least that cover the
  // default cake, 3.
  type.Field("fruitSprites", &M::fruitSprites).Required().MinItems(4).AtLeastCount(counts::kCakes);
  // Plain object references that need no child or component rule. The first entry spells out
  // std::pair so that the element type of the list can be deduced from it.
  for (auto [name, field] : {std::pair{"flourBowlPos", &M::flourBowlPos},
                             {"milkBowlPos", &M::milkBowlPos},
                             {"bakingPowderBowlPos", &M::bakingPowderBowlPos},
                             {"eggBowlPos", &M::eggBowlPos},
                             {"eggWhiteBowlPos", &M::eggWhiteBowlPos},
                             {"butterBowlPos1", &M::butterBowlPos1},
                             {"butterBowlPos2", &M::butterBowlPos2},
                             {"flourIndicator", &M::flourIndicator},
                             {"milkIndicator", &M::milkIndicator},
                             {"bakingPowderIndicator", &M::bakingPowderIndicator},
                             {"eggIndicator", &M::eggIndicator},
                             {"butterIndicator", &M::butterIndicator},
                             {"eggTapInd", &M::eggTapInd},
                             {"fruitInd", &M::fruitInd},
                             {"skipbutton", &M::skipbutton}}) {
    type.Field(name, field).Required();
  }
  // IntroduceFruit is also started by name through Invoke, so its string here and the one there
  // must stay the same.
  type.Operation("ItroduceMilk", &M::ItroduceMilk)
      .Operation("IntroduceBakingPowder", &M::IntroduceBakingPowder)
      .Operation("IntroduceEgg", &M::IntroduceEgg)
      .Operation("IntroduceButter", &M::IntroduceButter)
      .Operation("MoveOutItemsAndStartFruits", &M::MoveOutItemsAndStartFruits)
      .Operation("CallBeeterMachine", &M::CallBeeterMachine)
      .Operation("EggTap", &M::EggTap)
      .Operation("Skip", &M::Skip)
      .Operation("IntroduceFruit", &M::IntroduceFruit)
      .NeedsInScene<SoundManager>({"bgsound2", "beaterSound"});
}

void IngredientsMixing::OnStart() {
  const auto c = static_cast<std::size_t>(GameManager::Instance().selectedCake);
  Dress(*fruitToBeAdded, fruitSprites[c]);
  // Cake 3 takes sprites 6 and 7. BeetTheMixture later fades these two images in.
  ImageOf(*mixingLayer->Child(0)).SetSprite(mixingLayerAnimSp[2 * c]);
  ImageOf(*mixingLayer->Child(1)).SetSprite(mixingLayerAnimSp[2 * c + 1]);
  SoundManager::instance->bgsound2->Play();
  StartRoutine(InitiateScene());
  // The skip button is for players who have been here before.
  engine::Prefs& store = world().prefs();
  const int skippable = store.GetInt(prefs::kIsSkippable);
  // The first visit stores 1 and leaves the button as the scene has it; later visits read 1 and
  // show it. Another stored value does neither.
  if (skippable == 0) {
    store.SetInt(prefs::kIsSkippable, 1);
  } else if (skippable == 1) {
    skipbutton->SetActive(true);
  }
}

engine::Routine IngredientsMixing::InitiateScene() {
  co_await engine::Wait(kFirstHintDelay);
  // A quick hand may have poured the flour already; a hand would then point at nothing.
  if (flour->GetComponent<Drag>()->is_dragable) flourIndicator->SetActive(true);
}

// Reported by the flour once it is poured.
void IngredientsMixing::ItroduceMilk() {
  EnableCollider(*milk);
  milkIndicator->SetActive(true);
}

void IngredientsMixing::IntroduceBakingPowder() {
  EnableCollider(*bakingPowder);
  bakingPowderIndicator->SetActive(true);
}

void IngredientsMixing::IntroduceEgg() {
  EnableCollider(*egg);
  eggIndicator->SetActive(true);
}

// EggDrag shows the tap button once the egg has hopped onto the rim; this operation answers that
// tap.
void IngredientsMixing::EggTap() { StartRoutine(FallEggInBowl()); }

engine::Routine IngredientsMixing::FallEggInBowl() {
  // The button goes in the same frame, so a second tap cannot start a second fall.
  eggTapInd->SetActive(false);
  tapButtonForEgg->SetActive(false);
  // Only the picture is switched off. The cracked egg is a child of this object, so deactivating
  // the whole egg here would hide it as well.
  ImageOf(*egg).SetEnabled(false);
  engine::Object& cracked = *egg->Child(0);
  cracked.SetActive(true);
  co_await engine::Wait(kCrackSeconds);
  // Only the height is animated, so the yolk drops straight down to the level of eggWhiteBowlPos.
  co_await Tweens().MoveY(cracked.Child(2)->transform(), eggWhiteBowlPos->transform().Position().y,
                          kEggFallSeconds);
  // The fall is over, so the egg can go with all its children; eggInBowl takes its place in the
  // same step.
  egg->SetActive(false);
  eggInBowl->SetActive(true);
  IntroduceButter();
}

void IngredientsMixing::IntroduceButter() {
  // The collider sits on the holder's first child, not on the holder itself.
  EnableCollider(*butterHolder->Child(0));
  butterIndicator->SetActive(true);
}

// Called by ButterDrag once the butter lies in the bowl. The items fly off together without being
// awaited; the fruit follows after kFruitDelay, whether or not they have finished.
void IngredientsMixing::MoveOutItemsAndStartFruits() {
  for (engine::Object* item : {eggholder.get(), milk.get(), flour.get()}) {
    FlyOff(Tweens(), item->transform(), FlyOffSide::kRight);
  }
  for (engine::Object* item : {butterHolder.get(), salt.get()}) {
    FlyOff(Tweens(), item->transform(), FlyOffSide::kLeft);
  }
  Invoke("IntroduceFruit", kFruitDelay);
}

void IngredientsMixing::IntroduceFruit() {
  const int c = GameManager::Instance().selectedCake;
  Dress(*fruitToBeAdded, fruitSprites[c]);
  // The layer is dressed here, before FruitDrag shows it on landing, so it matches the fruit that
  // was dropped.
  Dress(*fruitLayer, fruitSprites[c]);
  Hop(Tweens(), fruitToBeAdded->transform(), *fruitScePos, kFruitEntrySeconds).OnComplete([this] {
    // Waits for the hop to end, so the collider and the hand come on when the fruit is already in
    // place.
    EnableCollider(*fruitToBeAdded);
    fruitInd->SetActive(true);
  });
}

void IngredientsMixing::CallBeeterMachine() {
  fruitInd->SetActive(false);
  StartRoutine(BeetTheMixture());
}

// Paced by fixed waits, not by the machine's own tweens: their ends are never awaited, so if an
// authored tween grows longer, its wait must grow with it.
engine::Routine IngredientsMixing::BeetTheMixture() {
  co_await engine::Wait(kBeaterArrives);
  beeterMachine->GetComponent<engine::TweenAnimation>()->Play();
  co_await engine::Wait(kHeadLowers);
  engine::Object& head = *beeterMachine->Child(0)->Child(0);
  head.GetComponent<engine::TweenAnimation>()->Play();
  co_await engine::Wait(kHeadSettles);
  engine::Animator& whisk = *head.GetComponent<engine::Animator>();
  engine::Animator& batter = *mixingLayer->GetComponent<engine::Animator>();
  // The whisk, the batter and the sound start together here and are stopped together after the
  // fades.
  whisk.SetEnabled(true);
  SoundManager::instance->beaterSound->Play();
  batter.SetEnabled(true);
  // Not awaited, so both fades run at once. They share kBeatSeconds, so awaiting the second covers
  // the first too.
  Tweens().Fade(ImageOf(*mixingLayer->Child(0)), 1, kBeatSeconds);
  co_await Tweens().Fade(ImageOf(*mixingLayer->Child(1)), 1, kBeatSeconds);
  whisk.SetEnabled(false);
  batter.SetEnabled(false);
  SoundManager::instance->beaterSound->Stop();
  co_await engine::Wait(kAfterBeat);
  SoundManager::instance->PlayAppreciationSound();
  co_await engine::Wait(kCheerSeconds);
  world().scenes().Load(scenes::kCakeBaking);
}

// Goes straight to the scene that the full run ends in, without waiting for any step in progress.
void IngredientsMixing::Skip() { world().scenes().Load(scenes::kCakeBaking); }

// The item must carry a BoxCollider; Reflect demands one on every object passed in here.
void IngredientsMixing::EnableCollider(engine::Object& item) {
  item.GetComponent<engine::BoxCollider>()->SetEnabled(true);
}

}  // namespace game
