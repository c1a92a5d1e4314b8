#pragma once

#include <string>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine {

enum class TextAlignment { kLeft, kCenter, kRight };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<const char*, TextAlignment> values[] = {
      {"left", TextAlignment::kLeft},
      {"center", TextAlignment::kCenter},
      {"right", TextAlignment::kRight}};
};

// A line of text drawn at its object's placement: `font_size` world units tall, aligned to
// the object's position (its left end, centre or right end), in one colour. A text a grown-up
// reads names its words by `text_id`, a key of the catalogues (assets/locale/*.po): each time
// the text is enabled it shows that key's words in the language in use.
class Text : public Component {
 public:
  static void Reflect(TypeBuilder<Text>& type);

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  float FontSize() const { return font_size_; }
  void SetFontSize(float size) { font_size_ = size; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool Bold() const { return bold_; }
  const std::string& TextId() const { return text_id_; }
  // Shows `text_id`'s words in the language in use now, for a grown-up's choice mid-scene; a text
  // without a key keeps its own.
  void Translate();

 protected:
  void OnEnable() override;

 private:
  std::string text_;
  std::string text_id_;
  float font_size_ = 0.5f;
  Color color_{0, 0, 0, 1};
  TextAlignment alignment_ = TextAlignment::kCenter;
  bool bold_ = false;
};

}  // namespace engine
