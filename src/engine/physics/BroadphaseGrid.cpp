/*
 * Files box ids into per-cell lists, reached through a hash table that maps packed cell
 * coordinates to lists. Insert puts a box in its cells, in the large list or, when it is not
 * finite, in neither, and records the choice in the entry. Move and Remove rely on that record to
 * find the id again, so entry and lists must change together. For queries, BeginQuery starts a new
 * mark value and FirstSight uses it to drop repeats.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Past this many cells a box is cheaper to check by every query than to list.
constexpr std::int64_t kMaxCellsPerEntry = 64;
// Cell coordinates are kept within 21 bits each so they pack into one key.
constexpr float kCellLimit = 1048575.0f;
constexpr std::size_t kCellRoom = 16;

int CellOf(float coordinate, float inverseCellSize) {
  // Floor, not truncation, keeps cells even across zero: with cell size 2, -0.5 falls in cell -1.
  // Clamping first keeps the cast in range, but a NaN would pass through, so callers must rule it
  // out.
  return static_cast<int>(std::floor(std::clamp(coordinate * inverseCellSize, -kCellLimit, kCellLimit)));
}

}  // namespace

std::int64_t BroadphaseGrid::CellRange::Count() const {
  // The first factor widens the product to 64 bits. A span is at most 2097151 cells, and its cube
  // still fits below 2^63.
  return std::int64_t{maxX - minX + 1} * (maxY - minY + 1) * (maxZ - minZ + 1);
}

std::size_t BroadphaseGrid::Hash(std::uint64_t key) {
  // Mixed so neighbouring cells spread over the table.
  key ^= key >> 33;
  // The table index uses only the low bits, which in a raw key hold just z; without mixing, cells
  // differing in x or y would start at the same slot.
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key);
}

// The slot count must be a power of two because probes wrap with a mask. cellSize must be above
// zero.
BroadphaseGrid::BroadphaseGrid(float cellSize) : inverseCellSize_(1.0f / cellSize), slots_(1024) {}

const std::vector<int>* BroadphaseGrid::FindCell(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = Hash(key) & mask;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    // An empty slot ends the probe and proves the key absent, since slots are never cleared. The
    // table is at most half full, so one is always reached.
    if (slot.cell < 0) return nullptr;
    if (slot.key == key) return &cells_[static_cast<std::size_t>(slot.cell)];
  }
}

std::vector<int>& BroadphaseGrid::CellAt(std::uint64_t key) {
  // Kept at most half full so probes stay short.
  if ((cells_.size() + 1) * 2 > slots_.size()) Grow();
  // Read after Grow, which changes the table size. The returned reference holds only until the
  // next CellAt, which may reallocate cells_.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = Hash(key) & mask;; index = (index + 1) & mask) {
    Slot& slot = slots_[index];
    if (slot.cell >= 0 && slot.key != key) continue;
    if (slot.cell < 0) {
      slot = Slot{key, static_cast<int>(cells_.size())};
      // Room for a patch's worth of tufts or a passing crowd of pieces
      // before a cell's list first has to grow.
      cells_.emplace_back().reserve(kCellRoom);
    }
    return cells_[static_cast<std::size_t>(slot.cell)];
  }
}

void BroadphaseGrid::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  // After the swap slots_ is the empty, doubled table and old holds the entries to place again.
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.cell < 0) continue;
    // The wider mask gives keys new positions, so each is probed afresh; the list indices in the
    // slots stay valid because cells_ is untouched.
    std::size_t index = Hash(slot.key) & mask;
    while (slots_[index].cell >= 0) index = (index + 1) & mask;
    slots_[index] = slot;
  }
}

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& bounds) const {
  // Both ends are inclusive: with cell size 2, a box from 1.5 to 4 covers cells 0 to 2.
  return CellRange{CellOf(bounds.min.x, inverseCellSize_), CellOf(bounds.min.y, inverseCellSize_),
                   CellOf(bounds.min.z, inverseCellSize_), CellOf(bounds.max.x, inverseCellSize_),
                   CellOf(bounds.max.y, inverseCellSize_), CellOf(bounds.max.z, inverseCellSize_)};
}

std::uint64_t BroadphaseGrid::Key(int x, int y, int z) {
  constexpr std::uint64_t kOffset = 1u << 20;
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  // The offset moves -1048575..1048575 to 1..2097151, which fills 21 bits without going negative,
  // so no two cells share a key.
  const auto part = [&](int value) { return (static_cast<std::uint64_t>(value) + kOffset) & kMask; };
  return (part(x) << 42) | (part(y) << 21) | part(z);
}

void BroadphaseGrid::AddToCells(int id, const CellRange& range) {
  for (int x = range.minX; x <= range.maxX; ++x) {
    for (int y = range.minY; y <= range.maxY; ++y) {
      for (int z = range.minZ; z <= range.maxZ; ++z) CellAt(Key(x, y, z)).push_back(id);
    }
  }
}

void BroadphaseGrid::RemoveFromCells(int id, const CellRange& range) {
  for (int x = range.minX; x <= range.maxX; ++x) {
    for (int y = range.minY; y <= range.maxY; ++y) {
      for (int z = range.minZ; z <= range.maxZ; ++z) {
        std::vector<int>& ids = CellAt(Key(x, y, z));
        // The last id takes the removed one's place, which avoids shifting the list but does not
        // keep its order.
        const auto found = std::find(ids.begin(), ids.end(), id);
        if (found != ids.end()) {
          *found = ids.back();
          ids.pop_back();
        }
      }
    }
  }
}

void BroadphaseGrid::Insert(int id, const Aabb& bounds) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= entries_.size()) {
    // Ids index these arrays directly, so they must be non-negative and are best kept small. New
    // marks start at 0, a value no running query uses.
    entries_.resize(index + 1);
    seen_.resize(index + 1, 0);
  }
  Entry& entry = entries_[index];
  entry.used = true;
  // Counts every call, so the id must not already be stored.
  ++count_;
  entry.bounds = bounds;
  entry.outside = !IsFinite(bounds);
  if (entry.outside) return;
  entry.cells = RangeOf(bounds);
  // A box over 4 x 4 x 4 = 64 cells is still listed; 5 x 4 x 4 = 80 goes to the large list.
  entry.large = entry.cells.Count() > kMaxCellsPerEntry;
  if (entry.large) {
    large_.push_back(id);
  } else {
    AddToCells(id, entry.cells);
  }
}

void BroadphaseGrid::Move(int id, const Aabb& bounds) {
  Entry& entry = entries_[static_cast<std::size_t>(id)];
  // Bounds that are not finite have no cells to compare.
  if (!entry.large && !entry.outside && IsFinite(bounds) && RangeOf(bounds) == entry.cells) {
    // The lists hold only ids, so new bounds in the same cells leave them as they are.
    entry.bounds = bounds;
    return;
  }
  Remove(id);
  Insert(id, bounds);
}

void BroadphaseGrid::Remove(int id) {
  Entry& entry = entries_[static_cast<std::size_t>(id)];
  if (!entry.used) return;
  if (entry.large) {
    large_.erase(std::find(large_.begin(), large_.end(), id));
  } else if (!entry.outside) {
    RemoveFromCells(id, entry.cells);
  }
  // Resets the flags too: Insert returns early for a box that is not finite and relies on large
  // already being false.
  entry = Entry{};
  --count_;
}

void BroadphaseGrid::BeginQuery() const {
  if (++query_ != 0) return;
  // The counter wrapped: old marks could pass for new ones.
  std::fill(seen_.begin(), seen_.end(), 0);
  // Restarts at 1 because 0 stands for never seen.
  query_ = 1;
}

bool BroadphaseGrid::FirstSight(int id) const {
  std::uint32_t& mark = seen_[static_cast<std::size_t>(id)];
  // A box is met once in each cell it shares with the query; only the first meeting passes.
  if (mark == query_) return false;
  mark = query_;
  return true;
}

}  // namespace engine
