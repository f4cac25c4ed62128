#pragma once

#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The tags a stage gives the character and the harvestables.
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kGrassTag = "Grass";
inline constexpr std::string_view kTreeTag = "Tree";
inline constexpr std::string_view kOreTag = "Ore";
inline constexpr std::string_view kBlockTag = "Block";  // the hit child of a block

inline bool HasHarvestableTag(const engine::SceneObject& object) {
  return object.CompareTag(kBlockTag) || object.CompareTag(kGrassTag) || object.CompareTag(kTreeTag) ||
         object.CompareTag(kOreTag);
}

// Every zone, pickup, checkpoint and gate reacts to the character alone.
inline bool IsPlayer(const engine::Collider& other) { return other.Object().CompareTag(kPlayerTag); }

}  // namespace game
