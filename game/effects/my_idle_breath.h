#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Breathes its object without end: width and height swell and settle in a 12.5 s cycle whose
// depth the lowest set level flag chooses, anew at the start of every cycle.
class My_IdleBreath : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<My_IdleBreath>& type);

  bool is_level_1 = false;
  bool is_level_2 = false;
  bool is_level_3 = false;
  bool is_level_4 = false;

  void Idle_Breath();

 protected:
  void OnStart() override;

 private:
  struct Depth {
    float swell;
    float dip;
  };

  Depth ChooseDepth() const;
  void SettleToRest(Depth depth);
  void SwellAgain(Depth depth);
  void Dip(Depth depth);
};

}  // namespace game
