#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

class Block;

// The harvestables an attack has registered, in the order they came, with
// the checks and the hit order every attack of the character shares. What
// an attack hits, by tag: grass tufts, trees, ore rocks, and the tagged
// child of a block.
class AttackTargets {
 public:
  using Entry = engine::Ref<engine::SceneObject>;

  // A tree or a rock that can be hit now; null while it regrows.
  template <class Harvestable>
  static Harvestable* Living(const engine::SceneObject& object) {
    Harvestable* harvestable = object.GetComponent<Harvestable>();
    return harvestable != nullptr && harvestable->Health() > 0 ? harvestable : nullptr;
  }
  // The block whose tagged child `target` is, if it is one.
  static Block* BlockOf(const engine::SceneObject& target);
  // A destroyed object counts as missing from the moment it is destroyed.
  static bool IsGone(const Entry& entry);

  // Each object once.
  void Add(engine::SceneObject& target);
  void Remove(engine::SceneObject& target);
  void RemoveGone();
  void RemoveGoneAndHidden();
  // A block or a tuft, dead or not; a tree or a rock only while it has
  // health. Looks at what the list holds now, gone entries included.
  bool AnyWorthAttacking() const;

  bool Empty() const { return entries_.empty(); }
  const std::vector<Entry>& Entries() const { return entries_; }

  // The order in which an impact now would hit the targets: by the
  // direction of each as seen from `attacker`, projected on its right, the
  // rightmost first; targets level with one another keep the order they
  // came in. Gone entries are left out. Kept in a list of its own between
  // impacts (valid until the next call).
  const std::vector<Entry>& FromRightToLeft(const engine::Transform& attacker);

 private:
  struct PlacedTarget {
    float lateral;
    std::size_t registered;
    Entry target;
  };

  std::vector<Entry> entries_;
  std::vector<PlacedTarget> placed_;
  std::vector<Entry> order_;
};

}  // namespace game
