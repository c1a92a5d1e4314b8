#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"

namespace game {

// On the cake selection, each made cake's tile shows the latest picture of it from the album,
// small; a cake with none (not made, or made before the album kept pictures) shows none. Entry
// i is cake i's frame, whose child 0 is the picture, sized in the scene to the box it fits in.
class MadeCakePictures : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<MadeCakePictures>& type);

  std::vector<engine::Ref<engine::Object>> pictures;

 protected:
  void OnStart() override;
};

}  // namespace game
