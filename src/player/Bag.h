#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

// Sits on the character and pulls in the collectable pieces around it each
// frame, as many as the bag has room for.
class Bag : public engine::ComponentOf<Bag> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Bag>& type);

  float detectRadius = 2.5f;

 protected:
  void OnFrame() override;

 private:
  // Kept between frames so the search allocates nothing once warm.
  std::vector<engine::Collider*> found_;
};

}  // namespace game
