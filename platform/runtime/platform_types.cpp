#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace engine {

void RegisterPlatformTypes(TypeRegistry& types) {
  types.Add<Image>("Image");
  types.Add<Button>("Button");
  types.Add<BoxCollider>("BoxCollider");
}

}  // namespace engine
