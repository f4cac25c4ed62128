#pragma once

namespace engine {

class Engine;

class InterfaceSystem {
 public:
  explicit InterfaceSystem(Engine& engine) : engine_(engine) {}

  // Routes the pointer events queued since the last frame.
  void DeliverPointerEvents();

 private:
  [[maybe_unused]] Engine& engine_;
};

}  // namespace engine
