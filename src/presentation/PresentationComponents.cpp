#include "presentation/PresentationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraFollow.h"
#include "presentation/GoldTextEffect.h"
#include "presentation/LeafVisualEffect.h"
#include "presentation/SettingsManager.h"
#include "presentation/ShrinkAndVanish.h"
#include "presentation/VibrationManager.h"

namespace game {

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
  registry.Add<AudioManager>();
  registry.Add<VibrationManager>();
  registry.Add<SettingsManager>();
  registry.Add<ShrinkAndVanish>();
  registry.Add<CameraFollow>();
  registry.Add<LeafVisualEffect>();
  registry.Add<GoldTextEffect>();
}

}  // namespace game
