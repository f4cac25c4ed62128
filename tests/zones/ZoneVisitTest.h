#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameStage.h"

namespace game::testing {

// A stage with a zone at x = 10 and an object "Player" that walks in from
// the origin and out again, a frame each way.
class ZoneVisitTest : public GameStageTest {
 protected:
  static constexpr engine::Vector3 kOutside{0, 1, 0};
  static constexpr engine::Vector3 kInside{10, 1, 0};

  GameManager& Game() { return *GameManager::Instance(); }
  void Collect(PieceType type, int count) {
    for (int i = 0; i < count; ++i) Game().CollectPiece(type);
  }
  void MovePlayer(const engine::Vector3& to) {
    Find("Player").GetTransform().SetPosition(to);
    RunFrames(1);
  }
  void Enter() { MovePlayer(kInside); }
  void Leave() { MovePlayer(kOutside); }
  bool Shown(std::string_view path) { return Find(path).ActiveSelf(); }
  double Now() { return engine_.GetTime().Now(); }
  // Every running T in the scene, in tree order.
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (engine::SceneObject* root : engine_.GetScene().Roots()) {
      for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
    }
    return found;
  }
  // Runs until `done` holds and gives the seconds it took (or -1 past `limit`).
  template <class Done>
  double SecondsUntil(const Done& done, double limit = 3) {
    const double start = Now();
    while (!done()) {
      if (Now() - start > limit) return -1;
      RunFrames(1);
    }
    return Now() - start;
  }
};

}  // namespace game::testing
