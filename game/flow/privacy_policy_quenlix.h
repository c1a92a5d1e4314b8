#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace game {

// Shows one of two sets of objects, chosen by the stored "PrivacyPolicy_Accept" flag each time
// the component is enabled.
class PrivacyPolicy_Quenlix : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<PrivacyPolicy_Quenlix>& type);

  engine::Ref<engine::Object> Set_01;  // shown while the flag is not 1
  engine::Ref<engine::Object> Set_02;  // shown while the flag is 1

 protected:
  void OnEnable() override;
};

}  // namespace game
