#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/operation_binding.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/text/catalogue.h"
#include "platform/ui/text.h"

namespace game {

class UiManager;

// A question that keeps children from following a link by themselves: a sum or a product of
// two numbers written in words ("seven times three"), answered with two digits on a keypad or
// a keyboard. Each showing asks a new one. The right answer follows the link that opened the
// gate; a wrong one only closes it. Key i of the keypad is bound to PressDigit(i); a button
// that leads out of the game carries a GatedLink, which opens the gate with its link.
class GrownUpsGate : public engine::Component {
 public:
  static constexpr int kAnswerDigits = 2;
  // The catalogue's word order for a question, with {a} and {b} for the numbers' words
  // ("number.2" to "number.9"): each language says a sum its own way.
  static constexpr const char* kPlusKey = "gate.plus";
  static constexpr const char* kTimesKey = "gate.times";

  static void Reflect(engine::TypeBuilder<GrownUpsGate>& type);

  engine::Ref<engine::Text> question;  // "seven times three"
  engine::Ref<engine::Text> answer;    // the digits typed so far: "2 _"
  engine::Ref<UiManager> uiManager;

  // Shows the gate; its right answer will call `link`.
  void Ask(const engine::OperationBinding& link);
  void PressDigit(int digit);

  int RightAnswer() const { return right_answer_; }

  // The question "a times b" (or plus) in the catalogue's language.
  static std::string Question(const engine::Catalogue& words, int a, int b, bool times);
  // Every catalogue key the gate asks for.
  static std::vector<std::string> CatalogueKeys();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::string NumberKey(int n);
  void NewQuestion();
  void ShowTyped();

  engine::OperationBinding link_;
  std::string asked_;
  int right_answer_ = 0;
  std::string typed_;
  // One answer a showing: the keys pressed while the dialog closes count for nothing.
  bool answered_ = false;
};

}  // namespace game
