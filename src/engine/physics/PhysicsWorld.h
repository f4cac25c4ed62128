#pragma once

namespace engine {

class Engine;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : engine_(engine) {}

  void Step(float deltaTime);

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
