#pragma once

#include <functional>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "presentation/CameraFollow.h"

namespace game {

// The moment both altars share when their item is taken: the character holds
// it up while the main camera swings in above the character, holds, and
// swings back to exactly where it was. The follow camera waits meanwhile.
// An altar keeps one of these and plays it as its own routine.
class AltarCutScene {
 public:
  struct Setting {
    engine::Ref<engine::SceneObject> shownItem;  // the item on the altar, hidden as it starts
    engine::Ref<engine::SceneObject> player;
    std::optional<int> sound;
  };

  // Shows the item in the character's hands and freezes it there; without a
  // PlayerMovement nothing happens.
  static void HoldUp(engine::SceneObject* player, int item);

  // Ends with the view back and the character released; `onDone` then marks
  // the altar used, in that same frame.
  engine::Routine Play(engine::Component& owner, Setting setting, std::function<void()> onDone);
  // For an altar that goes away mid-way (its routine ends with it): puts the
  // view back and releases the follow and the character. Tells whether a
  // cut-scene was playing.
  bool Abandon();
  bool IsPlaying() const { return playing_; }

 private:
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();
    float fieldOfView = 0.0f;
  };

  static Pose Between(const Pose& from, const Pose& to, float k);
  Pose CameraPose() const;
  Pose FramingPose() const;
  void Show(const Pose& pose);
  void ShowOriginal();
  void Release();

  engine::Ref<engine::Camera> camera_;
  engine::Ref<CameraFollow> follow_;
  engine::Ref<engine::SceneObject> player_;
  Pose original_;
  engine::Vector3 originalLocalPosition_;
  engine::Quaternion originalLocalRotation_ = engine::Quaternion::Identity();
  bool playing_ = false;
};

}  // namespace game
