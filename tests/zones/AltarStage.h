#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameTime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "player/PlayerMovement.h"
#include "presentation/CameraFollow.h"
#include "zones/ZoneVisitTest.h"

namespace game::testing {

struct AltarStageSetup {
  std::string objects;  // the pieces under test, each starting with a comma
  bool rig = true;      // false: a bare main camera, no follow
  bool animator = true;
  bool movement = true;  // false: a player without PlayerMovement
};

// The game state, effect sounds by index (5 "chest", 8 "swing"), a gain
// label, the follow camera's rig turned at an odd angle with the main camera
// at its origin, a player standing on the ground with a movement and an
// animator (either may be left out), and a stranger: an untagged walker.
inline std::string AltarStage(const AltarStageSetup& setup) {
  const std::string camera =
      R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 65}]})";
  const std::string view = setup.rig ? R"({"name": "Rig", "position": [1, 10, -6], "rotation": [57, 13, 3],
                      "components": [{"type": "CameraFollow"}], "children": [)" +
                                           camera + "]}"
                                     : camera;
  const std::string animator = setup.animator ? R"(, {"type": "Animator", "controller": "player"})" : "";
  const std::string movement =
      setup.movement ? R"(, {"type": "PlayerMovement", "WeaponGets": ["#w0", "#w1", "#w2", "#w3"]})" : "";
  return GameStage(R"([
  {"name": "Audio", "components": [
    {"type": "AudioManager", "sfxSource": "#sfx",
     "sfxClips": ["tick", "tick", "tick", "tick", "tick", "chest", "tick", "tick", "swing", "tick"]}],
   "children": [{"name": "Effects", "id": "sfx", "components": [{"type": "SoundSource"}]}]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Gain", "id": "gain", "components": [{"type": "ElementRect"}, {"type": "TextLabel"},
                                                  {"type": "GoldTextEffect", "gainText": "#gain"}]}]},
  {"name": "Game", "components": [{"type": "GameManager"}]},
  )" + view + R"(,
  {"name": "Player", "id": "player", "tag": "Player", "position": [0, 1, 0], "components": [
    {"type": "CharacterMover"})" +
                       animator + movement + R"(],
   "children": [{"name": "W0", "id": "w0"}, {"name": "W1", "id": "w1", "active": false},
                {"name": "W2", "id": "w2", "active": false}, {"name": "W3", "id": "w3", "active": false}]},
  {"name": "Stranger", "position": [0, 1, 5], "components": [{"type": "CharacterMover"}]})" +
                       setup.objects + "]",
                   R"("assets": {
    "sounds": {"tick": {"synth": {"duration": 0.05}}, "chest": {"synth": {"duration": 0.2, "frequency": 660}},
               "swing": {"synth": {"duration": 0.2, "frequency": 880}}},
    "controllers": {
      "player": {"states": [{"name": "BreathingIdle", "looping": true}, {"name": "GetBox", "length": 2}],
                 "defaultState": "BreathingIdle"},
      "chest": {"parameters": [{"name": "AppearMode", "type": "int", "default": 3},
                               {"name": "Open", "type": "trigger"}, {"name": "Close", "type": "trigger"}],
                "states": [{"name": "Shut", "looping": true}, {"name": "Opened", "looping": true},
                           {"name": "Closed", "looping": true}],
                "transitions": [{"fromAnyState": true, "to": "Opened", "conditions": [{"parameter": "Open"}]},
                                {"fromAnyState": true, "to": "Closed", "conditions": [{"parameter": "Close"}]}],
                "defaultState": "Shut"}}},
    "templates": [{"name": "Gem", "id": "gem", "components": [{"type": "LeafVisualEffect"}]}], )");
}

// A trigger box three units wide standing on the ground at x, for a pickup's
// components.
inline std::string TriggerAt(std::string_view name, float x, const std::string& components,
                             const std::string& children = "") {
  return R"(, {"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3], "center": [0, 1.5, 0]}, )" +
         components + R"(], "children": [)" + children + "]}";
}

class AltarStageTest : public ZoneVisitTest {
 protected:
  void Start(const AltarStageSetup& setup) {
    Load(AltarStage(setup));
    RunSeconds(0.5);  // the walkers settle on the ground
  }
  void CollectOre(int count) { Collect(PieceType::Ore, count); }
  // Moves the walker and runs the frame whose trigger step sees it there.
  void Walk(std::string_view who, float x, float frameTime = kFrameTime) {
    engine::Transform& transform = Find(who).GetTransform();
    transform.SetPosition({x, transform.Position().y, 0});
    engine_.RunFrame(frameTime);
  }
  void WalkTo(float x, float frameTime = kFrameTime) { Walk("Player", x, frameTime); }
  void WalkAway() { WalkTo(-20); }

  engine::Camera& MainCamera() { return *engine::Camera::Main(engine_); }
  engine::Transform& CameraTransform() { return MainCamera().GetTransform(); }
  CameraFollow& Follow() { return Get<CameraFollow>("Rig"); }
  PlayerMovement& Movement() { return Get<PlayerMovement>("Player"); }
  engine::Vector3 PlayerPosition() { return Find("Player").GetTransform().Position(); }

  int SoundsOf(std::string_view clip) {
    int count = 0;
    for (const engine::AudioEvent& event : engine_.GetAudio().Recorder()->Events()) {
      count += event.kind == engine::AudioEventKind::Start && event.clip == clip ? 1 : 0;
    }
    return count;
  }
};

}  // namespace game::testing
