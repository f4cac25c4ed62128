/*
 * Pairs the fill methods with their names and turns the stored fill amount into a drawable one.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

namespace {

constexpr Enumerator kFillMethods[] = {
    {"None", static_cast<int>(FillMethod::None)},
    {"Horizontal", static_cast<int>(FillMethod::Horizontal)},
    {"Vertical", static_cast<int>(FillMethod::Vertical)},
    {"Radial", static_cast<int>(FillMethod::Radial)},
};

}  // namespace

std::span<const Enumerator> EnumeratorsOf(FillMethod) { return kFillMethods; }

// So 1.5 shows as 1, and NaN shows as 0 without reaching the clamp.
float Image::ShownFill() const { return std::isnan(fillAmount) ? 0.0f : Clamp01(fillAmount); }

}  // namespace engine
