#pragma once

#include <span>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where a label's text sits in its rect.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
std::span<const Enumerator> EnumeratorsOf(TextAlignment);

// A line of text drawn in its element's rect; fill it with FormatText.
class TextLabel : public ComponentOf<TextLabel, Graphic> {
 public:
  static void Describe(ComponentTypeBuilder<TextLabel>& type) {
    DescribeGraphicFields(type.Name("TextLabel"))
        .Field("text", &TextLabel::text)
        .Traced("text")
        .Field("fontSize", &TextLabel::fontSize)
        .Range(0, 1000)
        .Field("alignment", &TextLabel::alignment)
        .Operation("SetText", &TextLabel::SetText);
  }

  void SetText(std::string newText) { text = std::move(newText); }

  std::string text;
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace engine
