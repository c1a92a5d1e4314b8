#pragma once

#include <string>

namespace engine::sdl {

// librsvg draws every element with an `opacity` into a canvas-sized layer of its own and
// composites it back: a background with two hundred faint dots takes a good part of a second.
// For a shape painted once (a fill and no stroke, or a stroke and no fill), the element's
// opacity is the same as its paint's, so this moves it there: `opacity` becomes `fill-opacity`
// (or `stroke-opacity`), multiplied into any that is given. Shapes with both paints, groups,
// and elements styled through `style` keep their opacity.
std::string MoveShapeOpacityToPaint(const std::string& svg);

}  // namespace engine::sdl
