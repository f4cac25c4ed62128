#pragma once

#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Something the interface draws in its element's rect: the family base of
// images and text labels. Only graphics catch the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Off: the pointer passes through this graphic.
  bool raycastTarget = true;

  // The colour as drawn: alpha multiplied by the canvas groups above.
  Color ShownColor() const;

 protected:
  // The settings every graphic type declares ahead of its own.
  template <class T>
  // A colour the player reads meaning into (a gauge's) is traced as
  // `colorEvent`; a label's colour is decoration.
  static ComponentTypeBuilder<T>& DescribeGraphicFields(ComponentTypeBuilder<T>& type, std::string colorEvent = {}) {
    type.Field("color", &Graphic::color);
    if (!colorEvent.empty()) type.Traced(std::move(colorEvent));
    return type.Field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace engine
