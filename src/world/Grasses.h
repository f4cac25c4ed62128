#pragma once

#include "game/SceneTags.h"
#include "world/HarvestableGroup.h"

namespace game {

// A grass patch, gone once none of its own children is a tuft any more.
// Hidden tufts still count.
class Grasses : public engine::ComponentOf<Grasses, HarvestableGroup> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Grasses>& type) { DescribeGroupFields(type.Name("Grasses")); }

 protected:
  std::string_view MemberTag() const override { return kGrassTag; }
};

}  // namespace game
