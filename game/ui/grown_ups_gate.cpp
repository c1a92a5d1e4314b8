/*
 * Asks an arithmetic question before letting a link through. Ask keeps the link and opens the
 * dialog; enabling the object draws a new question, clears the last answer and starts listening
 * for digit keys. Keypad and keyboard both end in PressDigit, which judges the answer at the
 * second digit and closes the dialog either way.
 */
#include "game/ui/grown_ups_gate.h"

#include "game/audio/sound_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/input/key_listeners.h"

namespace game {
namespace {

// Operands from two to nine, and only questions whose answer has two digits: a child who taps
// at random must then hit two keys in the right order, one chance in a hundred at best.
constexpr int kLowest = 2;
constexpr int kHighest = 9;
constexpr int kSmallestAnswer = 10;

}  // namespace

void GrownUpsGate::Reflect(engine::TypeBuilder<GrownUpsGate>& type) {
  using G = GrownUpsGate;
  type.Field("question", &G::question)
      .Required()
      .Field("answer", &G::answer)
      .Required()
      .Field("uiManager", &G::uiManager)
      .Required()
      .State("asked", &G::asked_)
      .State("right_answer", &G::right_answer_)
      .State("typed", &G::typed_)
      .State("answered", &G::answered_)
      .Operation("PressDigit", &G::PressDigit)
      .NeedsInScene<SoundManager>();
}

void GrownUpsGate::Ask(const engine::OperationBinding& link) {
  // Kept until the answer is judged; a later Ask replaces it.
  link_ = link;
  uiManager->OPEN_DIALOGUE(&object());
}

void GrownUpsGate::OnEnable() {
  NewQuestion();
  typed_.clear();
  answered_ = false;
  ShowTyped();
  world().digit_keys().Listen(*this, [this](int digit) { PressDigit(digit); });
}

void GrownUpsGate::OnDisable() { world().digit_keys().StopListening(*this); }

void GrownUpsGate::PressDigit(int digit) {
  // The range check keeps typed_ to the characters 0 to 9, so the conversion to a number below
  // cannot fail.
  if (answered_ || digit < 0 || digit > 9) return;
  SoundManager::instance->PlayClickSound();
  typed_ += static_cast<char>('0' + digit);
  ShowTyped();
  if (static_cast<int>(typed_.size()) < kAnswerDigits) return;
  // Set before the link is called and the dialog closed, so one showing can call the link at most
  // once.
  answered_ = true;
  if (std::stoi(typed_) == right_answer_) link_.Call();
  uiManager->CLOSE_DIALOGUE();
}

void GrownUpsGate::NewQuestion() {
  engine::Random& random = world().random();
  const std::string before = asked_;
  // Never the same question twice running, so a watched answer is no use the next time.
  do {
    const int a = random.Range(kLowest, kHighest + 1);
    const int b = random.Range(kLowest, kHighest + 1);
    const bool times = random.Range(0, 2) == 1;
    // 3 plus 4 gives 7 and is drawn again, while 3 times 4 gives 12 and stands. The largest answer
    // is 9 times 9, 81, so two digits always suffice.
    right_answer_ = times ? a * b : a + b;
    // Repeats are told by the wording, so "a plus b" after "b plus a" counts as a new question.
    asked_ = Question(world().catalogue(), a, b, times);
  } while (right_answer_ < kSmallestAnswer || asked_ == before);
  question->SetText(asked_);
}

std::string GrownUpsGate::Question(const engine::Catalogue& words, int a, int b, bool times) {
  return words.Format(times ? kTimesKey : kPlusKey,
                      {{"a", words.Text(NumberKey(a))}, {"b", words.Text(NumberKey(b))}});
}

std::string GrownUpsGate::NumberKey(int n) { return "number." + std::to_string(n); }

std::vector<std::string> GrownUpsGate::CatalogueKeys() {
  std::vector<std::string> keys = {kPlusKey, kTimesKey};
  // Covers the same range the operands are drawn from; widening that range also calls for more
  // number words in the catalogue.
  for (int n = kLowest; n <= kHighest; ++n) keys.push_back(NumberKey(n));
  return keys;
}

void GrownUpsGate::ShowTyped() {
  std::string shown;
  for (int i = 0; i < kAnswerDigits; ++i) {
    if (i > 0) shown += ' ';
    shown += i < static_cast<int>(typed_.size()) ? typed_[i] : '_';
  }
  answer->SetText(shown);
}

}  // namespace game
