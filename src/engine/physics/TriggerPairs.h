#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

// Two colliders that overlap with a trigger among them, named by their
// joining serials (first < second) and handles.
struct TriggerPair {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  Handle firstCollider;
  Handle secondCollider;

  bool Involves(std::uint64_t serial) const { return first == serial || second == serial; }
};

// The pairs that touch now, and the change from one step to the next, in
// serial order so deliveries repeat exactly.
class TriggerPairs {
 public:
  void BeginStep() { found_.clear(); }
  void Add(const TriggerPair& pair) { found_.push_back(pair); }
  // Splits this step's finding into what entered and what left. Touching
  // keeps the pairs that stay; each entering pair joins it as it is
  // delivered.
  void Settle(std::vector<TriggerPair>& entering, std::vector<TriggerPair>& leaving);
  void Insert(const TriggerPair& pair);
  // Takes out every touching pair of the collider.
  void Drop(std::uint64_t serial, std::vector<TriggerPair>& dropped);
  bool Empty() const { return touching_.empty(); }
  const std::vector<TriggerPair>& Touching() const { return touching_; }

 private:
  std::vector<TriggerPair> touching_;
  std::vector<TriggerPair> found_;
  std::vector<TriggerPair> staying_;
};

}  // namespace engine
