#include "platform/physics/physics.h"

namespace engine {
Physics::Physics(World& world) : world_(world) {}
void Physics::StepUntil(double) {}
void Physics::Step() {}
}  // namespace engine
