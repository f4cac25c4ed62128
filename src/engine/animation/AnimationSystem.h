#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

class Animator;
class Engine;

// Advances every active animator once a frame, in the order they were first
// activated. Each one in turn: transitions whose conditions hold are tried,
// its clip moves by deltaTime * speed / length, the events passed fire in
// time order, then transitions on the clip's end are tried and the state
// then playing poses its tracks. At most one transition is taken at each of
// the two points. Animators activated during the advance start on the next.
class AnimationSystem {
 public:
  // Takes the engine as every system does; animators bring all it needs.
  explicit AnimationSystem(Engine&) {}

  void Advance(float deltaTime);

  // Called by animators' activation hooks.
  void Register(Animator& animator);
  void Unregister(Animator& animator);

 private:
  std::vector<Animator*> animators_;  // by registration order
  std::vector<Handle> advancing_;     // reused between frames
  std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
