#include "platform/ui/text.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text_)
      .Field("font_size", &Text::font_size_)
      .Field("color", &Text::color_)
      .Field("alignment", &Text::alignment_)
      .Field("bold", &Text::bold_)
      .Operation("SetText", &Text::SetText);
}

}  // namespace engine
