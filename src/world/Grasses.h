#pragma once

#include "engine/scene/Component.h"

namespace game {

// A grass patch: turned a random quarter at set-up, gone once none of its
// own children is a tuft any more. Hidden tufts still count.
class Grasses : public engine::ComponentOf<Grasses> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Grasses>& type);

  bool isDestroyed = false;

 protected:
  void OnSetUp() override;
  void OnFrame() override;

 private:
  bool HasTuft() const;
};

}  // namespace game
