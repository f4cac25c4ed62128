#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

// Gives one grass renderer its own top and bottom colours, varied at random
// in saturation and brightness around two base colours, so tufts sharing a
// material still differ.
class GrassColorRandomizer : public engine::ComponentOf<GrassColorRandomizer> {
 public:
  static void Describe(engine::ComponentTypeBuilder<GrassColorRandomizer>& type);

  // `base` with its saturation and brightness moved by the two changes and
  // kept within [0, 1], its hue kept; opaque whatever the base's alpha.
  static engine::Color Varied(const engine::Color& base, float saturationChange, float brightnessChange);

  engine::Color topColorBase{0.3f, 0.8f, 0.3f, 1.0f};
  engine::Color bottomColorBase{0.1f, 0.5f, 0.1f, 1.0f};
  float saturationVariation = 0.05f;  // the largest change either way
  float brightnessVariation = 0.05f;

 protected:
  void OnSetUp() override;

 private:
  engine::Color RandomlyVaried(const engine::Color& base);
};

}  // namespace game
