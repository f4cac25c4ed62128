#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// A group of harvestables laid out on a square grid: set square or turned a
// quarter at random when the stage starts, and gone once none of its own
// children carries its members' tag. Hidden members still hold it together.
class HarvestableGroup : public engine::Component {
 public:
  bool isDestroyed = false;

 protected:
  template <class T>
  static engine::ComponentTypeBuilder<T>& DescribeGroupFields(engine::ComponentTypeBuilder<T>& type) {
    return type.State("isDestroyed", &HarvestableGroup::isDestroyed).Traced("isDestroyed");
  }

  void OnSetUp() override;
  void OnFrame() override;

  virtual std::string_view MemberTag() const = 0;

 private:
  bool HasMember() const;
};

}  // namespace game
