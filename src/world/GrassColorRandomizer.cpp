/*
 * Picks a tuft's two colours once, at set-up, and hands them to its renderer as a property block.
 * Each base colour goes through RandomlyVaried, which draws the changes, and then Varied, which
 * applies them in HSV space.
 */
#include "world/GrassColorRandomizer.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

void GrassColorRandomizer::Describe(engine::ComponentTypeBuilder<GrassColorRandomizer>& type) {
  type.Name("GrassColorRandomizer")
      .Field("topColorBase", &GrassColorRandomizer::topColorBase)
      .Field("bottomColorBase", &GrassColorRandomizer::bottomColorBase)
      .Field("saturationVariation", &GrassColorRandomizer::saturationVariation)
      .Range(0, 1)
      .Field("brightnessVariation", &GrassColorRandomizer::brightnessVariation)
      .Range(0, 1);
}

engine::Color GrassColorRandomizer::Varied(const engine::Color& base, float saturationChange,
                                           float brightnessChange) {
  float hue = 0;
  float saturation = 0;
  float value = 0;
  // The default top colour (0.3, 0.8, 0.3) has saturation 0.625 and value 0.8. Changes of +0.05
  // and -0.05 make them 0.675 and 0.75, which gives about (0.24, 0.75, 0.24).
  engine::Color::RGBToHSV(base, hue, saturation, value);
  saturation = std::clamp(saturation + saturationChange, 0.0f, 1.0f);
  value = std::clamp(value + brightnessChange, 0.0f, 1.0f);
  return engine::Color::HSVToRGB(hue, saturation, value);
}

engine::Color GrassColorRandomizer::RandomlyVaried(const engine::Color& base) {
  engine::Random& random = GetRandom();
  // Drawn into locals because C++ leaves the order of evaluating call arguments open; this keeps
  // saturation first for a given random sequence.
  const float saturationChange = random.Range(-saturationVariation, saturationVariation);
  const float brightnessChange = random.Range(-brightnessVariation, brightnessVariation);
  return Varied(base, saturationChange, brightnessChange);
}

// A fresh block: whatever the renderer held before is replaced. The cut
// height and the cut reaction, written later, keep these colours.
void GrassColorRandomizer::OnSetUp() {
  engine::MeshRenderer* renderer = Object().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  // Top and bottom draw separately, so one may turn lighter while the other turns darker.
  const engine::Color top = RandomlyVaried(topColorBase);
  const engine::Color bottom = RandomlyVaried(bottomColorBase);
  engine::MaterialPropertyBlock block;
  block.SetColor("_BaseColor", top);
  block.SetColor("_ShadowColor", bottom);
  renderer->SetPropertyBlock(block);
}

}  // namespace game
