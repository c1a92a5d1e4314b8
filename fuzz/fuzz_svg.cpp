// The header check every sprite passes before it is drawn: the root <svg> element's
// attributes and its size.
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "fuzz/fuzz_world.h"
#include "platform/assets/svg_root.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string svg = fuzz::Text(data, size);
  std::string error;
  engine::ReadSvgRootAttributes(svg, error);
  error.clear();
  std::optional<engine::SvgSize> found = engine::ReadSvgSize(svg, error);
  // A size is what the renderer allocates from: it has to be a real one.
  auto real = [](float pixels) { return std::isfinite(pixels) && pixels > 0; };
  if (found && !(real(found->width) && real(found->height))) __builtin_trap();
  return 0;
}
