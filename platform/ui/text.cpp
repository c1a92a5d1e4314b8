/*
 * Registers the fields a scene file can set and the one callable operation, and on enabling swaps
 * in the catalogue's words when `text_id` is set.
 */
#include "platform/ui/text.h"

#include "platform/core/world.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text_)
      .Field("text_id", &Text::text_id_)
      .Field("font_size", &Text::font_size_)
      .Field("color", &Text::color_)
      .Field("alignment", &Text::alignment_)
      .Field("bold", &Text::bold_)
      .Operation("SetText", &Text::SetText);
}

void Text::OnEnable() { Translate(); }

void Text::Translate() {
  if (!text_id_.empty()) text_ = world().catalogue().Text(text_id_);
}

}  // namespace engine
