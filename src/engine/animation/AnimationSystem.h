#pragma once

namespace engine {

class Engine;

class AnimationSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void Advance(float deltaTime);

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
