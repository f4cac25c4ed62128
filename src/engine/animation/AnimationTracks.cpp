/*
 * Turns a clip's keyed tracks into values on a scene object's local transform. ApplyTrack samples
 * each property that has keys through the SampleKeys overloads, which share one template and
 * differ only in how they blend two keys. FindRelative is the separate step that turns a track's
 * path into the object to pose.
 */
#include "engine/animation/AnimationTracks.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) { return Vector3::Lerp(a, b, t); }
Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }

template <class Value>
Value Sample(const std::vector<Keyframe<Value>>& keys, float time) {
  // Finds the first key strictly later than time, so among keys sharing a time the last one wins
  // from that moment on. With keys at 0, 0.5, 0.5 and 1, time 0.5 blends from the second 0.5 key
  // at weight 0.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe<Value>& key) { return t < key.time; });
  if (after == keys.begin()) return after->value;
  if (after == keys.end()) return keys.back().value;
  const Keyframe<Value>& before = *(after - 1);
  // `after` lies strictly later than `before`, so the span is never empty.
  return Interpolate(before.value, after->value, (time - before.time) / (after->time - before.time));
}

}  // namespace

Vector3 SampleKeys(const std::vector<Keyframe<Vector3>>& keys, float time) { return Sample(keys, time); }

Quaternion SampleKeys(const std::vector<Keyframe<Quaternion>>& keys, float time) { return Sample(keys, time); }

void ApplyTrack(const TransformTrack& track, float time, SceneObject& target) {
  Transform& transform = target.GetTransform();
  // Sampling an empty list would read past its end, so this check also guards the call.
  if (!track.localPosition.empty()) transform.SetLocalPosition(SampleKeys(track.localPosition, time));
  if (!track.localRotation.empty()) transform.SetLocalRotation(SampleKeys(track.localRotation, time));
  if (!track.localScale.empty()) transform.SetLocalScale(SampleKeys(track.localScale, time));
}

SceneObject* FindRelative(SceneObject& root, std::string_view path) {
  if (path.empty()) return &root;
  const std::size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  for (SceneObject* child : root.Children()) {
    if (child->Name() != name || child->IsPendingDestroy()) continue;
    if (slash == std::string_view::npos) return child;
    // A matching child without the rest of the path does not end the search: a later sibling of
    // the same name is tried next.
    if (SceneObject* found = FindRelative(*child, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
