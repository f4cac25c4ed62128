#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

float Image::ShownFill() const { return std::isnan(fillAmount) ? 0.0f : Clamp01(fillAmount); }

}  // namespace engine
