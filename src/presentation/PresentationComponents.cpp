/*
 * Adds each of the folder's component types listed below to the registry the caller passes in, and
 * keeps no state of its own.
 */
#include "presentation/PresentationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "presentation/AudioManager.h"
#include "presentation/BillboardUI.h"
#include "presentation/ButtonClickEffect.h"
#include "presentation/CameraFollow.h"
#include "presentation/GoldTextEffect.h"
#include "presentation/LeafVisualEffect.h"
#include "presentation/PlayTimeDisplay.h"
#include "presentation/RotateItem.h"
#include "presentation/SettingsManager.h"
#include "presentation/ShrinkAndVanish.h"
#include "presentation/SkyBox.h"
#include "presentation/VibrationManager.h"
#include "presentation/WaterFlow.h"

namespace game {

// The types are fixed at compile time through the template argument, so a new component needs both
// its header included above and its own Add line here.
void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
  registry.Add<AudioManager>();
  registry.Add<VibrationManager>();
  registry.Add<SettingsManager>();
  registry.Add<ShrinkAndVanish>();
  registry.Add<CameraFollow>();
  registry.Add<LeafVisualEffect>();
  registry.Add<GoldTextEffect>();
  registry.Add<ButtonClickEffect>();
  registry.Add<BillboardUI>();
  registry.Add<PlayTimeDisplay>();
  registry.Add<RotateItem>();
  registry.Add<WaterFlow>();
  registry.Add<SkyBox>();
}

}  // namespace game
