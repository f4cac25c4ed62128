/*
 * Fades a graphic's colour by its inherited alpha, leaving the stored colour untouched.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

Color Graphic::ShownColor() const {
  Color shown = color;
  shown.a *= InheritedAlpha(Object());
  return shown;
}

}  // namespace engine
