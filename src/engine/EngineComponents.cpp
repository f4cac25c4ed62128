/*
 * Registers the engine's own component types, from colliders and renderers to interface elements,
 * with a registry supplied by the caller.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CallRelay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// A new engine component needs its header above and an Add line here; nothing finds it by itself.
// The types are added in the order written, the same on each run. No record of earlier calls is
// kept, so a second call with the same registry would repeat every Add.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<BoxCollider>();
  registry.Add<SphereCollider>();
  registry.Add<CapsuleCollider>();
  registry.Add<RigidBody>();
  registry.Add<CharacterMover>();
  registry.Add<MeshFilter>();
  registry.Add<MeshRenderer>();
  registry.Add<ParticleEffect>();
  registry.Add<Camera>();
  registry.Add<Animator>();
  registry.Add<SoundSource>();
  registry.Add<VirtualJoystick>();
  registry.Add<Canvas>();
  registry.Add<ElementRect>();
  registry.Add<CanvasGroup>();
  registry.Add<Image>();
  registry.Add<TextLabel>();
  registry.Add<Button>();
  registry.Add<Slider>();
  registry.Add<CallRelay>();
}

}  // namespace engine
