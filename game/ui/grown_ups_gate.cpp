#include "game/ui/grown_ups_gate.h"

#include <numeric>
#include <string>
#include <utility>

#include "game/ui/ui_manager.h"
#include "platform/core/world.h"

namespace game {
namespace {

constexpr const char* kNumberWords[] = {"zero", "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};
// Zero is left out: it reads as "nothing" to a child and as a letter O on a round button.
constexpr int kLowestDigit = 1;
constexpr int kDigits = 10;

}  // namespace

void GrownUpsGate::Reflect(engine::TypeBuilder<GrownUpsGate>& type) {
  using G = GrownUpsGate;
  type.Field("question", &G::question)
      .Required()
      .Field("choices", &G::choices)
      .Required()
      .Field("onRightAnswer", &G::onRightAnswer)
      .Field("links", &G::links)
      .Field("uiManager", &G::uiManager)
      .Required()
      .State("asked", &G::asked_)
      .State("right_choice", &G::RightChoice)
      .State("link", &G::link_)
      .State("answered", &G::answered_)
      .Operation("Choose", &G::Choose)
      .Operation("SetLink", &G::SetLink);
}

void GrownUpsGate::OnEnable() {
  // Four different digits, the first four of a shuffle, and one of them asked for.
  std::array<int, kDigits - kLowestDigit> digits;
  std::iota(digits.begin(), digits.end(), kLowestDigit);
  engine::Random& random = world().random();
  for (int i = 0; i < kChoices; ++i) {
    std::swap(digits[i], digits[random.Range(i, static_cast<int>(digits.size()))]);
    shown_[i] = digits[i];
    choices[i]->SetText(std::to_string(digits[i]));
  }
  asked_ = shown_[random.Range(0, kChoices)];
  question->SetText(std::string("tap the number ") + kNumberWords[asked_]);
  answered_ = false;
}

void GrownUpsGate::Choose(int n) {
  if (answered_ || n < 0 || n >= kChoices) return;
  answered_ = true;
  if (shown_[n] == asked_) {
    if (link_ >= 0 && link_ < static_cast<int>(links.size())) {
      links[link_].Call();
    } else {
      onRightAnswer.Call();
    }
  }
  uiManager->CLOSE_DIALOGUE();
}

void GrownUpsGate::SetLink(int n) { link_ = n; }

int GrownUpsGate::RightChoice() const {
  for (int i = 0; i < kChoices; ++i) {
    if (shown_[i] == asked_) return i;
  }
  return -1;
}

}  // namespace game
