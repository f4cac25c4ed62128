/*
 * Turns the radii of two game components into coloured spheres for the debug drawing.
 * GameDebugShapes calls AddEach once for each component type, and both calls append to the same
 * vector, bags first.
 */
#include "runner/GameDebugShapes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/Bag.h"
#include "world/GrassReactionZone.h"

namespace runner {

namespace {

constexpr engine::Color kBagReach{1.0f, 0.95f, 0.2f, 1};
constexpr engine::Color kGrassReaction{0.4f, 1.0f, 0.3f, 1};

// RadiusOf lets one scene walk serve types whose radius fields have different names.
template <class T, class RadiusOf>
void AddEach(engine::Engine& engine, const engine::Color& color, RadiusOf radiusOf,
             std::vector<render::DebugSphere>& out) {
  for (engine::SceneObject* root : engine.GetScene().Roots()) {
    for (const T* component : root->GetComponentsInChildren<T>()) {
      // Checked for each component, so one that is switched off adds no sphere.
      if (!component->IsActive()) continue;
      out.push_back({{component->GetTransform().Position(), radiusOf(*component)}, color});
    }
  }
}

}  // namespace

std::vector<render::DebugSphere> GameDebugShapes(engine::Engine& engine) {
  std::vector<render::DebugSphere> shapes;
  AddEach<game::Bag>(
      engine, kBagReach, [](const game::Bag& bag) { return bag.detectRadius; }, shapes);
  AddEach<game::GrassReactionZone>(
      engine, kGrassReaction, [](const game::GrassReactionZone& zone) { return zone.radius; }, shapes);
  return shapes;
}

}  // namespace runner
