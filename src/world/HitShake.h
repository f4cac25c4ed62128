#pragma once

#include "engine/routine/Routine.h"

namespace engine {
class GameTime;
class Transform;
}  // namespace engine

namespace game {

// The rock of a harvestable that takes a hit: a fifth of a second about its
// own forward axis, then back to the rotation the shake started from, so a
// second hit mid-shake leaves it resting tilted until something else turns
// it. For a routine of the shaken object's own component.
engine::Routine HitShake(engine::Transform& transform, const engine::GameTime& time);

}  // namespace game
