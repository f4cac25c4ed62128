#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The running members of one kind (cameras, renderers, effects), kept in
// the order they were made, whatever order they were activated in. A member
// joins in its OnActivate and leaves in its OnDeactivate; T gives its
// creation rank, unique among members, with `std::uint64_t CreationRank() const`.
// Leaving keeps the member's place for a while, so hiding and showing a
// whole field, or unloading a stage, costs no shuffling of the list.
template <class T>
class RenderList {
 public:
  void Add(T& member) {
    const auto at = PlaceOf(member.CreationRank());
    if (at != entries_.end() && at->rank == member.CreationRank()) {
      at->member = &member;
      --vacant_;
    } else {
      entries_.insert(at, {member.CreationRank(), &member});
    }
    changed_ = true;
  }

  void Remove(T& member) {
    const auto at = PlaceOf(member.CreationRank());
    if (at == entries_.end() || at->member != &member) return;
    at->member = nullptr;
    ++vacant_;
    changed_ = true;
    if (vacant_ * 2 > entries_.size()) DropVacant();
  }

  // In creation order; valid until the list next changes.
  const std::vector<T*>& Members() const {
    if (changed_) {
      members_.clear();
      for (const Entry& entry : entries_) {
        if (entry.member != nullptr) members_.push_back(entry.member);
      }
      changed_ = false;
    }
    return members_;
  }

 private:
  struct Entry {
    std::uint64_t rank;
    T* member;  // null while its member is away
  };

  typename std::vector<Entry>::iterator PlaceOf(std::uint64_t rank) {
    return std::lower_bound(entries_.begin(), entries_.end(), rank,
                            [](const Entry& entry, std::uint64_t wanted) { return entry.rank < wanted; });
  }

  void DropVacant() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.member; }),
                   entries_.end());
    vacant_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t vacant_ = 0;
  mutable std::vector<T*> members_;
  mutable bool changed_ = false;
};

}  // namespace engine
