/*
 * Checks the rewriting of a shape's opacity attribute into fill-opacity or stroke-opacity. One
 * test compares the rewritten SVG text with the expected text; the other rasterises a drawing next
 * to a variant whose opacities sit on groups and compares the pixels.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/svg_opacity.h"
#include "platform/backend/sdl/svg_raster.h"
#include "tests/unit/sdl_test_support.h"

namespace engine::sdl {
namespace {

// The move is right only where a pixel is painted once. With fill and stroke at opacity 0.5, a
// pixel where they overlap should be half stroke and half background; moved into both paints it
// would be half stroke, a quarter fill and a quarter background. Such shapes, and forms the
// rewrite does not take on, must come back unchanged.
TEST(SvgOpacityTest, MovesTheOpacityOfAShapePaintedOnceIntoItsPaint) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"a filled dot", R"(<circle r="2" fill="#FFF" opacity="0.6"/>)",
       R"(<circle r="2" fill="#FFF" fill-opacity="0.6"/>)"},
      {"black by default", R"(<rect width="2" height="1" opacity="0.5"/>)",
       R"(<rect width="2" height="1" fill-opacity="0.5"/>)"},
      {"a stroke alone", R"(<path d="M0,0 L1,1" fill="none" stroke="#B67738" opacity="0.2"/>)",
       R"(<path d="M0,0 L1,1" fill="none" stroke="#B67738" stroke-opacity="0.2"/>)"},
      {"multiplied into the paint's own",
       R"(<ellipse rx="1" ry="1" fill-opacity="0.5" opacity="0.5"/>)",
       R"(<ellipse rx="1" ry="1" fill-opacity="0.25"/>)"},
      {"fill and stroke overlap: kept",
       R"(<rect width="2" fill="#FFF" stroke="#000" opacity="0.5"/>)",
       R"(<rect width="2" fill="#FFF" stroke="#000" opacity="0.5"/>)"},
      {"a group: kept", R"(<g opacity="0.5"><rect width="2"/></g>)",
       R"(<g opacity="0.5"><rect width="2"/></g>)"},
      {"styled: kept", R"(<rect style="fill:red" opacity="0.5"/>)",
       R"(<rect style="fill:red" opacity="0.5"/>)"},
      {"single quotes: kept", R"(<rect fill='none' stroke="red" opacity="0.5"/>)",
       R"(<rect fill='none' stroke="red" opacity="0.5"/>)"},
      {"a percentage: kept", R"(<rect opacity="50%"/>)", R"(<rect opacity="50%"/>)"},
  };
  for (const Case& c : cases) {
    // The match is on exact text, so attribute order and number format count too: 0.5 times 0.5
    // must be written 0.25.
    EXPECT_EQ(MoveShapeOpacityToPaint(std::string("<svg>") + c.in + "</svg>"),
              std::string("<svg>") + c.out + "</svg>")
        << c.name;
  }
}

// The point of it: the same picture, drawn without a layer per faint shape.
TEST(SvgOpacityTest, MovedOpacityDrawsTheSamePicture) {
  const std::string body =
      R"(<rect width="40" height="40" fill="#8FD3FE"/>)"
      R"(<circle cx="12" cy="12" r="9" fill="#FFFFFF" opacity="0.6"/>)"
      R"(<path d="M4,30 L36,30" fill="none" stroke="#7B4B2A" stroke-width="5" opacity="0.3"/>)"
      R"(<rect x="20" y="4" width="16" height="16" fill="#E84A5F" stroke="#C2185B" stroke-width="3" opacity="0.5"/>)";
  const Sprite sprite = testing::MakeSprite("faint", 40, 40, body);
  std::string error;
  auto moved = SvgDocument::Parse(sprite.svg, &error);
  ASSERT_TRUE(moved) << error;
  // Wrapping each shape in a group keeps librsvg from seeing a lone shape's opacity.
  std::string grouped = sprite.svg;
  // Turns <circle r="9" opacity="0.6"/> into <g opacity="0.6"><circle r="9"/></g>. The leading
  // space in the search keeps fill-opacity from matching.
  for (std::size_t at = 0; (at = grouped.find(" opacity=", at)) != std::string::npos;) {
    const std::size_t open = grouped.rfind('<', at);
    const std::size_t close = grouped.find("/>", at) + 2;
    // The text searched for and its opening quote take 10 characters, so the search for the
    // closing quote starts at the value.
    const std::size_t value_end = grouped.find('"', at + 10) + 1;
    const std::string opacity = grouped.substr(at, value_end - at);
    std::string shape = grouped.substr(open, close - open);
    shape.erase(at - open, value_end - at);
    grouped.replace(open, close - open, "<g" + opacity + ">" + shape + "</g>");
    // Resumes beyond the shape in its new wrapper, so neither it nor the group's opacity is
    // handled again.
    at = open + 4 + opacity.size() + shape.size();
  }
  auto layered = SvgDocument::Parse(grouped, &error);
  ASSERT_TRUE(layered) << error;
  const PixelImage a = moved->Rasterize(40, 40, &error);
  const PixelImage b = layered->Rasterize(40, 40, &error);
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  int different = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = (a.pixels[i] >> shift) & 0xFF, cb = (b.pixels[i] >> shift) & 0xFF;
      // The opaque background covers the canvas, so the colour channels compare directly; a
      // difference of up to 2 in 255 passes as rounding.
      different += std::abs(ca - cb) > 2;
    }
  }
  EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace engine::sdl
