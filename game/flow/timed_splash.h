#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/time/routine.h"

namespace game {

// A splash that simply waits four seconds and then opens the scene named in `main_scene`.
// (The class name is lower case because scene files name it so; its file is named for what it
// does, to stay apart from Splash's.)
class splash : public engine::Component {
 public:
  static constexpr double kWaitSeconds = 4;

  static void Reflect(engine::TypeBuilder<splash>& type);

  std::string main_scene;

 protected:
  void OnStart() override;

 private:
  engine::Routine mainscene_load();
};

}  // namespace game
