#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerDefinition.h"

namespace engine {

class SceneObject;

// Linear between neighbouring keys (rotations along the shorter arc),
// holding the first and last values outside them. Keys are in time order;
// there is at least one.
Vector3 SampleKeys(const std::vector<Keyframe<Vector3>>& keys, float time);
Quaternion SampleKeys(const std::vector<Keyframe<Quaternion>>& keys, float time);

// Sets the properties the track has keys for on the target's local pose.
void ApplyTrack(const TransformTrack& track, float time, SceneObject& target);

// The first object, depth first, whose names from below `root` spell the
// path; the root itself for an empty path.
SceneObject* FindRelative(SceneObject& root, std::string_view path);

}  // namespace engine
