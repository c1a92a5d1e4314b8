#pragma once

namespace engine {
class World;
class Button;
}  // namespace engine

namespace engine::sdl {

// The operation of the buttons that the Escape and Android back keys stand for.
constexpr const char* kBackOperation = "ButtonClicked";

// The front-most active, interactable button bound to kBackOperation; null if the scene has none.
Button* FindBackButton(World& world);

}  // namespace engine::sdl
