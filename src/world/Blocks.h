#pragma once

#include "game/SceneTags.h"
#include "world/HarvestableGroup.h"

namespace game {

// A group of blocks, gone once the last of its blocks is.
class Blocks : public engine::ComponentOf<Blocks, HarvestableGroup> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Blocks>& type) { DescribeGroupFields(type.Name("Blocks")); }

 protected:
  std::string_view MemberTag() const override { return kBlockTag; }
};

}  // namespace game
