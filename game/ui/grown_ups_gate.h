#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/operation_binding.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"

namespace game {

class UiManager;

// A question that keeps small children from following a link by themselves: each time its
// dialog shows, it asks for one number written in words among four digit buttons in a random
// order. The right digit calls the link and closes the dialog; a wrong one only closes it.
// Digit button i is bound to Choose(i).
class GrownUpsGate : public engine::Component {
 public:
  static constexpr int kChoices = 4;

  static void Reflect(engine::TypeBuilder<GrownUpsGate>& type);

  engine::Ref<engine::Text> question;                       // "tap the number seven"
  std::array<engine::Ref<engine::Text>, kChoices> choices;  // the digit on button i
  engine::OperationBinding onRightAnswer;                   // the link, on the UiManager
  // Several links may share one gate: the button that opens it picks one with SetLink first.
  std::vector<engine::OperationBinding> links;
  engine::Ref<UiManager> uiManager;

  void Choose(int n);
  void SetLink(int n);

 protected:
  void OnEnable() override;

 private:
  int RightChoice() const;

  int asked_ = 0;
  int link_ = -1;  // the entry of `links` to follow; -1: onRightAnswer
  std::array<int, kChoices> shown_{};
  // One answer a showing: the taps that follow while the dialog closes count for nothing.
  bool answered_ = false;
};

}  // namespace game
