/*
 * Keeps references to the objects an attack may hit, and answers whether any is worth a swing and
 * in which order they are hit. Destroying an object does not take its entry out, so the readers
 * here pass over gone entries until one of the removal calls erases them. The hit order is built
 * in separate lists, which leaves the registration order untouched.
 */
#include "player/AttackTargets.h"

#include <algorithm>

#include "game/SceneTags.h"
#include "world/Block.h"
#include "world/Ore.h"
#include "world/Tree.h"

namespace game {

Block* AttackTargets::BlockOf(const engine::SceneObject& target) {
  const engine::SceneObject* parent = target.Parent();
  return parent != nullptr ? parent->GetComponent<Block>() : nullptr;
}

bool AttackTargets::IsGone(const Entry& entry) {
  const engine::SceneObject* object = entry.Get();
  return object == nullptr || object->IsPendingDestroy();
}

void AttackTargets::Add(engine::SceneObject& target) {
  // An object already listed keeps its earlier place.
  if (std::find(entries_.begin(), entries_.end(), Entry(target)) == entries_.end()) entries_.emplace_back(target);
}

void AttackTargets::Remove(engine::SceneObject& target) { std::erase(entries_, Entry(target)); }

void AttackTargets::RemoveGone() { std::erase_if(entries_, IsGone); }

void AttackTargets::RemoveGoneAndHidden() {
  // IsGone has to be asked first, since the second test goes through the reference.
  std::erase_if(entries_, [](const Entry& entry) { return IsGone(entry) || !entry->ActiveInHierarchy(); });
}

bool AttackTargets::AnyWorthAttacking() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
    if (IsGone(entry)) return false;
    const engine::SceneObject& object = *entry;
    if (object.CompareTag(kBlockTag) || object.CompareTag(kGrassTag)) return true;
    if (object.CompareTag(kTreeTag)) return Living<Tree>(object) != nullptr;
    return object.CompareTag(kOreTag) && Living<Ore>(object) != nullptr;
  });
}

const std::vector<AttackTargets::Entry>& AttackTargets::FromRightToLeft(const engine::Transform& attacker) {
  const engine::Vector3 right = attacker.Right();
  const engine::Vector3 centre = attacker.Position();
  // Clearing a vector keeps its capacity, so later swings can reuse the storage.
  placed_.clear();
  for (const Entry& entry : entries_) {
    if (IsGone(entry)) continue;
    // Normalizing takes distance out of it: a target straight to the right scores 1, one straight
    // ahead 0 and one straight to the left -1, near or far.
    const engine::Vector3 direction = (entry->GetTransform().Position() - centre).Normalized();
    placed_.push_back({engine::Vector3::Dot(direction, right), placed_.size(), entry});
  }
  // A stable sort would take a buffer every swing; the registration order
  // breaks ties instead.
  std::sort(placed_.begin(), placed_.end(), [](const PlacedTarget& a, const PlacedTarget& b) {
    // Compared exactly, since a tolerance could break the consistent ordering that std::sort
    // requires.
    if (a.lateral != b.lateral) return a.lateral > b.lateral;
    return a.registered < b.registered;
  });
  order_.clear();
  for (const PlacedTarget& entry : placed_) order_.push_back(entry.target);
  return order_;
}

}  // namespace game
