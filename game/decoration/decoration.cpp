#include "game/decoration/decoration.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/album/album_folder.h"
#include "game/audio/sound_manager.h"
#include "game/effects/pulse.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "game/flow/list_index.h"
#include "platform/core/world.h"
#include "platform/fx/particle_effect.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {
namespace {

constexpr double kSlideSeconds = 0.25;
constexpr int kAppreciationChances = 3;  // one application in three, on average
// The judging, from the press: covered by 0.25 s, uncovered by 0.7 s, the judges in at 0.95,
// 1.45 and 1.95 s, their scores at 2.70, 3.20 and 3.70 s, the mark at 4.70 s, the selection at
// 7.70 s.
constexpr double kCoverSeconds = 0.25;
constexpr double kStagedWait = 0.2;
constexpr double kUncoverWait = 0.5;
constexpr double kJudgeGrowSeconds = 0.25;
constexpr double kJudgeStep = 0.5;
constexpr double kAfterEntrances = 0.25;
constexpr double kAfterScores = 0.5;
constexpr double kCelebration = 3;
constexpr int kLowestScore = 4;
constexpr int kHighestScore = 10;

engine::Image& ImageOf(engine::Object& object) { return *object.GetComponent<engine::Image>(); }

}  // namespace

void Decoration::Reflect(engine::TypeBuilder<Decoration>& type) {
  using D = Decoration;
  type.Field("cake", &D::cake)
      .Required()
      .Field("cakeImg", &D::cakeImg)
      .Required()
      .Child<engine::Image>({})
      .Field("creamLayer", &D::creamLayer)
      .Required()
      .Child<engine::Image>({});
  for (auto [name, field] : {std::pair{"cakeStand", &D::cakeStand},
                             {"toppingLayer", &D::toppingLayer},
                             {"eyesLayer", &D::eyesLayer}}) {
    type.Field(name, field).Required().Child<engine::Image>({});
  }
  // Every piece of the garland shows the item.
  type.Field("buntiesLayer", &D::buntiesLayer)
      .Required()
      .Child<engine::Image>({engine::ChildRule::kEveryChild});
  for (auto [name, field] : {std::pair{"cupcakeLayer", &D::cupcakeLayer},
                             {"stickLayer", &D::stickLayer},
                             {"unicornLayer", &D::unicornLayer}}) {
    type.Field(name, field).Required().Child<engine::Image>({});
  }
  // In each grid, child 0 of child 0 holds the item buttons; child 0 of each is its tick.
  type.Field("gridsList", &D::gridsList)
      .Required()
      .MinItems(7)
      .Child({0, 0, engine::ChildRule::kEveryChild, 0});
  for (auto [name, field] : {std::pair{"gridInPos", &D::gridInPos},
                             {"gridOutPos", &D::gridOutPos},
                             {"submitButton", &D::submitButton}}) {
    type.Field(name, field).Required();
  }
  type.Field("cakeImgSprites", &D::cakeImgSprites)
      .Required()
      .MinItems(4)
      .AtLeastCount(counts::kCakes);
  for (auto [name, field] : {std::pair{"cakeStandSprites", &D::cakeStandSprites},
                             {"toppingsSprites", &D::toppingsSprites},
                             {"eyesSprites", &D::eyesSprites},
                             {"buntiesSprites", &D::buntiesSprites},
                             {"cupcakeSprites", &D::cupcakeSprites},
                             {"stickSprites", &D::stickSprites},
                             {"unicronSprites", &D::unicronSprites}}) {
    type.Field(name, field).Required();
  }
  // Each judge's child 0 holds its score panel (child 0), whose child 0 is the score; its
  // child 1 bursts when the score shows. The cake moves under the parent of cakePos.
  type.Field("reviewObject", &D::reviewObject)
      .Required()
      .Field("judges", &D::judges)
      .Required()
      .Child<engine::Text>({0, 0, 0})
      .Child<engine::ParticleEffect>({1})
      .Field("cakePos", &D::cakePos)
      .Required()
      .Child({engine::ChildRule::kParent})
      .Field("fadingLayer", &D::fadingLayer)
      .Required();
  type.State("selGrid", &D::selGrid)
      .State("standApplied", &D::standApplied)
      .State("toppingsApplied", &D::toppingsApplied)
      .State("eyesApplied", &D::eyesApplied)
      .State("buntiesApplied", &D::buntiesApplied)
      .State("cupcakeApplied", &D::cupcakeApplied)
      .State("stickApplied", &D::stickApplied)
      .State("unicornApplied", &D::unicornApplied);
  type.Operation("SelectGrid", &D::SelectGrid)
      .Indexes("gridsList")
      .Operation("ApplyStand", &D::ApplyStand)
      .Indexes("cakeStandSprites")
      .Operation("ApplyToppings", &D::ApplyToppings)
      .Indexes("toppingsSprites")
      .Operation("ApplyEyes", &D::ApplyEyes)
      .Indexes("eyesSprites")
      .Operation("ApplyBunties", &D::ApplyBunties)
      .Indexes("buntiesSprites")
      .Operation("ApplyCupCake", &D::ApplyCupCake)
      .Indexes("cupcakeSprites")
      .Operation("ApplyStick", &D::ApplyStick)
      .Indexes("stickSprites")
      .Operation("ApplyUnicorn", &D::ApplyUnicorn)
      .Indexes("unicronSprites")
      .Operation("SubmitForReview", &D::SubmitForReview)
      .NeedsInScene<SoundManager>({"bgsound2", "victorySound", "list_enter_sounds[1]"});
}

void Decoration::OnStart() {
  const engine::Sprite* picture = cakeImgSprites[GameManager::Instance().selectedCake];
  ImageOf(*cakeImg).SetSprite(picture);
  ImageOf(*creamLayer).SetSprite(picture);
  ShowItemPictures();
  SoundManager::instance->bgsound2->Play();
}

void Decoration::SelectGrid(int n) {
  if (!IndexInList(*this, "SelectGrid", n)) return;
  SoundManager::instance->PlayClickSound();
  if (n == selGrid) return;
  selGrid = n;
  // Whatever is sliding stops where it is: the shown grid goes out, then grid n comes in.
  const engine::Vec3 out = gridOutPos->transform().Position();
  for (const ObjectRef& grid : gridsList) {
    engine::Transform& t = grid->transform();
    world().tweens().Kill(t);
    Tweens().Move(t, out, kSlideSeconds).SetEase(engine::Ease::kInBack);
  }
  Tweens()
      .Move(gridsList[n]->transform(), gridInPos->transform().Position(), kSlideSeconds)
      .SetEase(engine::Ease::kOutBack)
      .SetDelay(kSlideSeconds);
}

// One row a category, in the order of Kind.
const Decoration::Category Decoration::kCategories[] = {
    {&Decoration::cakeStand, &Decoration::cakeStandSprites, &Decoration::standApplied,
     Look::kPlain},
    {&Decoration::toppingLayer, &Decoration::toppingsSprites, &Decoration::toppingsApplied,
     Look::kPlain},
    {&Decoration::eyesLayer, &Decoration::eyesSprites, &Decoration::eyesApplied, Look::kPlain},
    {&Decoration::buntiesLayer, &Decoration::buntiesSprites, &Decoration::buntiesApplied,
     Look::kEveryPiece},
    {&Decoration::cupcakeLayer, &Decoration::cupcakeSprites, &Decoration::cupcakeApplied,
     Look::kPulse},
    {&Decoration::stickLayer, &Decoration::stickSprites, &Decoration::stickApplied, Look::kPulse},
    {&Decoration::unicornLayer, &Decoration::unicronSprites, &Decoration::unicornApplied,
     Look::kNativeSizeAndPulse},
};

void Decoration::ApplyStand(int n) {
  if (!IndexInList(*this, "ApplyStand", n)) return;
  Apply(Kind::kStand, n);
}
void Decoration::ApplyToppings(int n) {
  if (!IndexInList(*this, "ApplyToppings", n)) return;
  Apply(Kind::kToppings, n);
}
void Decoration::ApplyEyes(int n) {
  if (!IndexInList(*this, "ApplyEyes", n)) return;
  Apply(Kind::kEyes, n);
}
void Decoration::ApplyBunties(int n) {
  if (!IndexInList(*this, "ApplyBunties", n)) return;
  Apply(Kind::kBunties, n);
}
void Decoration::ApplyCupCake(int n) {
  if (!IndexInList(*this, "ApplyCupCake", n)) return;
  Apply(Kind::kCupCake, n);
}
void Decoration::ApplyStick(int n) {
  if (!IndexInList(*this, "ApplyStick", n)) return;
  Apply(Kind::kStick, n);
}
void Decoration::ApplyUnicorn(int n) {
  if (!IndexInList(*this, "ApplyUnicorn", n)) return;
  Apply(Kind::kUnicorn, n);
}

void Decoration::Apply(Kind kind, int n) {
  const Category& category = kCategories[static_cast<int>(kind)];
  engine::Object& layer = *(this->*category.layer);
  const Sprites& sprites = this->*category.sprites;
  if (category.look == Look::kEveryPiece) {
    // Every piece of the garland shows the same item.
    for (engine::Object* piece : layer.Children()) {
      engine::Image& image = ImageOf(*piece);
      image.SetSprite(sprites[n]);
      image.SetNativeSize();
      image.SetEnabled(true);
    }
  } else {
    engine::Image& image = ImageOf(layer);
    image.SetSprite(sprites[n]);
    image.SetEnabled(true);
    if (category.look == Look::kNativeSizeAndPulse) image.SetNativeSize();
    if (category.look != Look::kPlain) Pulse(layer);
  }
  this->*category.applied = true;
  MarkTick(n);
}

void Decoration::Pulse(engine::Object& layer) {
  engine::Transform& t = layer.transform();
  // A second press while the layer still swells starts the pulse afresh instead of being cut
  // short when the first one turns back.
  world().tweens().Kill(t);
  game::Pulse(Tweens(), t);
}

void Decoration::MarkTick(int tickIndex) {
  SoundManager& sounds = *SoundManager::instance;
  sounds.PlayClickSound();
  sounds.PlayApplySound();
  if (world().random().Range(0, kAppreciationChances) == 1) sounds.PlayAppreciationSound();
  // Before any grid was shown there is no tick to move; the item is on the cake all the same.
  if (selGrid >= 0) {
    engine::Object& items = *gridsList[selGrid]->Child(0)->Child(0);
    for (engine::Object* button : items.Children()) button->Child(0)->SetActive(false);
    // A grid with fewer buttons than its category has items shows no tick for the others.
    if (engine::Object* button = items.Child(static_cast<std::size_t>(tickIndex))) {
      button->Child(0)->SetActive(true);
    }
  }
  CheckForAllItemsApplied();
}

void Decoration::CheckForAllItemsApplied() {
  const bool all = std::all_of(std::begin(kCategories), std::end(kCategories),
                               [this](const Category& c) { return this->*c.applied; });
  if (all) submitButton->SetActive(true);
}

void Decoration::SubmitForReview() {
  // A review runs once: a second press would mark the cake twice and load twice.
  if (reviewing_) return;
  reviewing_ = true;
  if (auto* button = submitButton->GetComponent<engine::Button>()) button->SetEnabled(false);
  StartRoutine(Review());
}

engine::Routine Decoration::Review() {
  SoundManager& sounds = *SoundManager::instance;
  sounds.PlayClickSound();
  co_await Tweens().Fade(*fadingLayer, 1, kCoverSeconds);
  // Covered: the cake moves onto the review stage unseen.
  reviewObject->SetActive(true);
  engine::Object& holder = *cakePos->Parent();
  cake->SetParent(&holder);
  cake->SetAsLastSibling();
  cake->transform().SetPosition(cakePos->transform().Position());
  cake->transform().SetLocalScale(cakePos->transform().LocalScale());
  co_await engine::Wait(kStagedWait);
  Tweens().Fade(*fadingLayer, 0, kCoverSeconds);
  co_await engine::Wait(kUncoverWait);
  for (int i = 0; i < kJudges; ++i) {
    engine::Object& judge = *judges[i];
    judge.SetActive(true);
    Tweens().Scale(judge.transform(), {1, 1, 1}, kJudgeGrowSeconds);
    sounds.list_enter_sounds[0]->Play();
    co_await engine::Wait(kJudgeStep);
  }
  co_await engine::Wait(kAfterEntrances);
  for (int i = 0; i < kJudges; ++i) {
    engine::Object& judge = *judges[i];
    engine::Object& panel = *judge.Child(0)->Child(0);
    const int score = world().random().Range(kLowestScore, kHighestScore + 1);
    panel.Child(0)->GetComponent<engine::Text>()->SetText(std::to_string(score));
    panel.SetActive(true);
    judge.Child(1)->GetComponent<engine::ParticleEffect>()->Play();
    sounds.list_enter_sounds[1]->Play();
    co_await engine::Wait(kJudgeStep);
  }
  co_await engine::Wait(kAfterScores);
  KeepCakePicture(world(), *cake, GameManager::Instance().selectedCake);
  world().prefs().SetInt(prefs::LevelNumberKey(GameManager::Instance().selectedCake), 1);
  sounds.victorySound->Play();
  sounds.PlayConfeti_Par();
  co_await engine::Wait(kCelebration);
  world().scenes().Load(scenes::kCakeSelection);
}

// The trays show the pictures of the director's lists, so that each item's sprite is written
// once: child 1 of each item button is its picture. A tray with more buttons than its list has
// pictures leaves the others as the scene drew them.
void Decoration::ShowItemPictures() {
  const Sprites* lists[] = {&cakeStandSprites, &toppingsSprites, &eyesSprites,   &buntiesSprites,
                            &cupcakeSprites,   &stickSprites,    &unicronSprites};
  for (std::size_t g = 0; g < std::size(lists) && g < gridsList.size(); ++g) {
    const std::vector<engine::Object*> buttons = gridsList[g]->Child(0)->Child(0)->Children();
    for (std::size_t i = 0; i < buttons.size() && i < lists[g]->size(); ++i) {
      ImageOf(*buttons[i]->Child(1)).SetSprite((*lists[g])[i]);
    }
  }
}

}  // namespace game
