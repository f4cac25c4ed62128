#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/Shapes.h"
#include "engine/physics/Finite.h"

namespace engine {

// Boxes by id in a uniform grid of cubic cells, so a query costs what lies
// near it, not everything. A box spanning too many cells is kept aside and
// checked by every query. A box that is not finite is kept in no cell and
// found by no query, and a query holding a NaN finds nothing. Queries report
// each overlapping id once, in no particular order: callers that show
// results sort them.
class BroadphaseGrid {
 public:
  explicit BroadphaseGrid(float cellSize = 2.0f);

  void Insert(int id, const Aabb& bounds);
  // Cheap when the box stays in the same cells.
  void Move(int id, const Aabb& bounds);
  void Remove(int id);
  const Aabb& Bounds(int id) const { return entries_[static_cast<std::size_t>(id)].bounds; }

  // Calls visit(id) once for every box that overlaps (touching counts). A
  // visit must not query again: the marks that drop repeats are shared.
  template <class Visit>
  void Query(const Aabb& bounds, Visit&& visit) const;

 private:
  struct CellRange {
    int minX = 0, minY = 0, minZ = 0;
    int maxX = -1, maxY = -1, maxZ = -1;
    std::int64_t Count() const;
    bool operator==(const CellRange&) const = default;
  };
  struct Entry {
    Aabb bounds;
    CellRange cells;
    bool used = false;
    bool large = false;
    bool outside = false;  // not finite: in no cell
  };
  // Cell keys to lists by open addressing: lookups are the hot path. Cells
  // once made are kept (emptied), so nothing is ever taken out of the table.
  struct Slot {
    std::uint64_t key = 0;
    int cell = -1;
  };

  CellRange RangeOf(const Aabb& bounds) const;
  static std::uint64_t Key(int x, int y, int z);
  static std::size_t Hash(std::uint64_t key);
  const std::vector<int>* FindCell(std::uint64_t key) const;
  std::vector<int>& CellAt(std::uint64_t key);
  void Grow();
  void AddToCells(int id, const CellRange& range);
  void RemoveFromCells(int id, const CellRange& range);
  // Marks the id as seen by the current query; false when it already was.
  bool FirstSight(int id) const;
  void BeginQuery() const;

  float inverseCellSize_;
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two long
  std::vector<std::vector<int>> cells_;
  std::vector<int> large_;
  std::size_t count_ = 0;  // boxes stored
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t query_ = 0;
};

template <class Visit>
void BroadphaseGrid::Query(const Aabb& bounds, Visit&& visit) const {
  // A NaN has no cell, and overlaps nothing anyway.
  if (count_ == 0 || HasNaN(bounds)) return;
  BeginQuery();
  const auto consider = [&](int id) {
    if (FirstSight(id) && entries_[static_cast<std::size_t>(id)].bounds.Overlaps(bounds)) visit(id);
  };
  for (const int id : large_) consider(id);
  const CellRange range = RangeOf(bounds);
  // A query wider than everything stored walks the entries instead.
  if (range.Count() > static_cast<std::int64_t>(entries_.size())) {
    for (std::size_t id = 0; id < entries_.size(); ++id) {
      if (entries_[id].used && !entries_[id].outside) consider(static_cast<int>(id));
    }
    return;
  }
  for (int x = range.minX; x <= range.maxX; ++x) {
    for (int y = range.minY; y <= range.maxY; ++y) {
      for (int z = range.minZ; z <= range.maxZ; ++z) {
        const std::vector<int>* cell = FindCell(Key(x, y, z));
        if (cell == nullptr) continue;
        for (const int id : *cell) consider(id);
      }
    }
  }
}

}  // namespace engine
