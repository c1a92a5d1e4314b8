/*
 * Polls the decoration board on each update and turns its flags into ticks and a hand position.
 * The ticks are refreshed first, whatever the pointer does; then the idle time decides whether a
 * target is looked up. The target is worked out afresh each time, so the board never has to report
 * an applied item.
 */
#include "game/decoration/decoration_hint.h"

#include "platform/core/world.h"
#include "platform/input/pointer_input.h"

namespace game {

void DecorationHint::Reflect(engine::TypeBuilder<DecorationHint>& type) {
  type.Field("decoration", &DecorationHint::decoration)
      .Required()
      .Field("categoryButtons", &DecorationHint::categoryButtons)
      .Required()
      .MinItems(Decoration::kCategoryCount)
      .Child({0})
      .Field("hand", &DecorationHint::hand)
      .Required()
      .Field("handOffset", &DecorationHint::handOffset)
      .Field("idleSeconds", &DecorationHint::idleSeconds);
}

int DecorationHint::NextCategory() const {
  // The result -1 covers three cases: no board, judging under way, or no listed category left
  // without an item.
  const Decoration* board = decoration.get();
  if (!board || board->Reviewing()) return -1;
  const int count = static_cast<int>(categoryButtons.size());
  for (int n = 0; n < count && n < Decoration::kCategoryCount; ++n) {
    if (!board->Applied(n)) return n;
  }
  return -1;
}

void DecorationHint::OnUpdate(double delta) {
  ShowTicks();
  const engine::PointerInput& input = world().input();
  // The press count catches a tap that began and ended between two updates, which IsDown alone
  // would miss.
  if (input.IsDown() || input.Presses() != presses_) {
    idle_ = 0;
    presses_ = input.Presses();
  } else {
    idle_ += delta;
  }
  const engine::Object* button = idle_ < idleSeconds ? nullptr : Pointed();
  if (!button) {
    if (hand) hand->SetActive(false);
    return;
  }
  PointAt(*button);
}

const engine::Object* DecorationHint::Pointed() const {
  const int next = NextCategory();
  if (next >= 0) return categoryButtons[static_cast<std::size_t>(next)].get();
  const Decoration* board = decoration.get();
  const engine::Object* judges = board ? board->submitButton.get() : nullptr;
  // NextCategory's -1 does not say why, so the board and the judging are checked again here.
  if (!board || board->Reviewing() || !judges || !judges->ActiveInHierarchy()) return nullptr;
  return judges;
}

void DecorationHint::ShowTicks() {
  const Decoration* board = decoration.get();
  if (!board) return;
  for (std::size_t n = 0; n < categoryButtons.size(); ++n) {
    engine::Object* button = categoryButtons[n].get();
    if (!button) continue;
    if (engine::Object* tick = button->Child(0)) {
      const bool done = board->Applied(static_cast<int>(n));
      if (tick->ActiveSelf() != done) tick->SetActive(done);
    }
  }
}

void DecorationHint::PointAt(const engine::Object& button) {
  if (!hand) return;
  const engine::Vec3 at = button.transform().Position();
  // With the default offset, a button at (2, 1) puts the hand at (2.75, 1.75), at the button's own
  // depth.
  hand->transform().SetPosition({at.x + handOffset.x, at.y + handOffset.y, at.z});
  if (!hand->ActiveSelf()) hand->SetActive(true);
}

}  // namespace game
