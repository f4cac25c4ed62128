/*
 * Turns a scene's colliders into a flat grid of open and blocked cells and finds walking routes
 * across it. Build fills the cells, then numbers the connected regions; the result is a snapshot,
 * so colliders that change later need another Build. A route query snaps both ends to open cells,
 * runs an A* search between them and drops the cells a straight walk can skip. Before a Build, or
 * after one that found no ground, the grid has no cells and the queries answer with false or an
 * empty path.
 */
#include "runner/autoplay/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"

namespace runner {

namespace {

// Anything this low is ground to stand on, not a wall.
constexpr float kStepHeight = 0.3f;
// Ground deeper than this is a pit's floor, not something to walk on.
constexpr float kLowestGround = -1.0f;
// How far from a blocked goal an open cell is looked for.
constexpr int kGoalSearchCells = 8;
constexpr float kDiagonal = 1.41421356f;

// Climbs the parents, so colliders on children of the walker count as its own too. A null self
// matches nothing.
bool IsWalkersOwn(const engine::SceneObject& object, const engine::SceneObject* self) {
  for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at == self) return true;
  }
  return false;
}

}  // namespace

void NavGrid::Build(const engine::Scene& scene, const Walker& walker) {
  std::vector<engine::Aabb> ground;
  std::vector<engine::Aabb> solids;
  for (engine::SceneObject* root : scene.Roots()) {
    for (engine::SceneObject* object : engine::SubtreeOf(*root)) {
      if (!object->ActiveInHierarchy() || IsWalkersOwn(*object, walker.self)) continue;
      if (!engine::InMask(walker.collisionMask, object->Layer())) continue;
      for (const engine::Collider* collider : object->GetComponents<engine::Collider>()) {
        if (collider->IsTrigger() || collider->BelongsToMover()) continue;
        const engine::Aabb bounds = collider->WorldBounds();
        // One ground box without finite bounds would leave the whole grid without a finite size.
        if (!std::isfinite(bounds.min.x) || !std::isfinite(bounds.max.x)) continue;
        // Heights are absolute. A top at 0.2 is ground and a top at -3 is dropped; a box from 0.5
        // to 2 is solid, while one whose underside is at 2.5 lets a walker of height 2 pass
        // beneath.
        if (bounds.max.y <= kStepHeight) {
          if (bounds.max.y >= kLowestGround) ground.push_back(bounds);
        } else if (bounds.min.y < walker.height) {
          // With the radius added to the box, the search can treat the walker as a point.
          solids.push_back(bounds.Expanded(walker.radius));
        }
      }
    }
  }
  // Emptied before the early returns, so a scene without ground does not keep the previous grid.
  width_ = depth_ = 0;
  open_.clear();
  region_.clear();
  if (ground.empty()) return;
  engine::Aabb all = ground.front();
  for (const engine::Aabb& box : ground) all = all.Union(box);
  originX_ = all.min.x;
  originZ_ = all.min.z;
  const double across = all.max.x - all.min.x;
  const double along = all.max.z - all.min.z;
  // Must come before the casts to int below, which are undefined for infinity or NaN.
  if (!std::isfinite(across * along)) return;
  // Ground of 100 by 100 keeps cells of 0.5; 2000 by 2000 would need 16 million of those, so its
  // cells grow to 1.
  cell_ = static_cast<float>(std::max<double>(kCellSize, std::sqrt(across * along / kMostCells)));
  width_ = static_cast<int>(std::ceil(across / cell_));
  depth_ = static_cast<int>(std::ceil(along / cell_));
  open_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), 0);
  // A cell counts by its centre: open where ground is under it and nothing
  // solid stands on it.
  const auto mark = [this](const engine::Aabb& box, std::uint8_t value) {
    const Cell low = CellOf(box.min);
    const Cell high = CellOf(box.max);
    for (int z = std::max(low.z, 0); z <= std::min(high.z, depth_ - 1); ++z) {
      for (int x = std::max(low.x, 0); x <= std::min(high.x, width_ - 1); ++x) {
        const engine::Vector3 centre = CentreOf({x, z});
        // The range above also holds cells the box only touches: with cells of 0.5 from 0, a box
        // from 0.3 to 0.8 touches cells 0 and 1 but covers only the centre at 0.75.
        if (centre.x >= box.min.x && centre.x <= box.max.x && centre.z >= box.min.z && centre.z <= box.max.z) {
          open_[Index({x, z})] = value;
        }
      }
    }
  };
  // Ground goes first: in the other order, the ground under a wall would open the wall's cells
  // again.
  for (const engine::Aabb& box : ground) mark(box, 1);
  for (const engine::Aabb& box : solids) mark(box, 0);
  LabelRegions();
}

void NavGrid::LabelRegions() {
  region_.assign(open_.size(), -1);
  std::vector<int> pending;
  int next = 0;
  for (int start = 0; start < static_cast<int>(open_.size()); ++start) {
    if (open_[start] == 0 || region_[start] >= 0) continue;
    region_[start] = next;
    pending.push_back(start);
    while (!pending.empty()) {
      const int index = pending.back();
      pending.pop_back();
      const Cell cell{index % width_, index / width_};
      // Four neighbours are enough. Search steps diagonally only where both cells beside the step
      // are open, so two straight steps lead to the same place.
      for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
        const Cell near{cell.x + step.x, cell.z + step.z};
        // Labelled when pushed, not when popped, so no cell is pushed twice.
        if (Open(near) && region_[Index(near)] < 0) {
          region_[Index(near)] = next;
          pending.push_back(Index(near));
        }
      }
    }
    ++next;
  }
}

bool NavGrid::Connected(const engine::Vector3& a, const engine::Vector3& b) const {
  Cell from;
  Cell to;
  return NearestOpen(CellOf(a), from) && NearestOpen(CellOf(b), to) && region_[Index(from)] == region_[Index(to)];
}

bool NavGrid::IsOpen(const engine::Vector3& point) const { return Open(CellOf(point)); }

NavGrid::Cell NavGrid::CellOf(const engine::Vector3& point) const {
  // Far off the grid (or not a number) is the row or column just off its
  // edge, never an int that overflows.
  const auto along = [this](float offset, int cells) {
    const double at = std::floor(static_cast<double>(offset) / cell_);
    // The negated test also catches NaN, which fails every comparison.
    if (!(at >= 0)) return -1;
    return at < cells ? static_cast<int>(at) : cells;
  };
  return {along(point.x - originX_, width_), along(point.z - originZ_, depth_)};
}

engine::Vector3 NavGrid::CentreOf(Cell cell) const {
  return {originX_ + (static_cast<float>(cell.x) + 0.5f) * cell_, 0,
          originZ_ + (static_cast<float>(cell.z) + 0.5f) * cell_};
}

// Eight rings of cells of 0.5 reach 4 units along an axis. CellOf puts points off the grid just
// past its edge, so even a distant point can snap to an open cell near that edge. When nothing is
// open, `found` is left as it was.
bool NavGrid::NearestOpen(Cell cell, Cell& found) const {
  if (Open(cell)) {
    found = cell;
    return true;
  }
  // Rings outwards; within a ring the nearest centre wins, then scan order.
  for (int ring = 1; ring <= kGoalSearchCells; ++ring) {
    int best = std::numeric_limits<int>::max();
    for (int dz = -ring; dz <= ring; ++dz) {
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
        const Cell candidate{cell.x + dx, cell.z + dz};
        const int distance = dx * dx + dz * dz;
        if (Open(candidate) && distance < best) {
          best = distance;
          found = candidate;
        }
      }
    }
    if (best != std::numeric_limits<int>::max()) return true;
  }
  return false;
}

std::vector<engine::Vector3> NavGrid::Path(const engine::Vector3& from, const engine::Vector3& to) const {
  Cell start;
  Cell goal;
  if (!NearestOpen(CellOf(from), start) || !NearestOpen(CellOf(to), goal)) return {};
  const std::vector<Cell> cells = Search(start, goal);
  if (cells.empty()) return {};
  std::vector<engine::Vector3> points = Straightened(cells);
  // The goal itself when it is open, not its cell's centre.
  if (Open(CellOf(to))) points.back() = {to.x, 0, to.z};
  return points;
}

std::vector<NavGrid::Cell> NavGrid::Search(Cell start, Cell goal) const {
  const std::size_t cells = open_.size();
  std::vector<float> cost(cells, std::numeric_limits<float>::infinity());
  std::vector<int> cameFrom(cells, -1);
  using Entry = std::pair<float, int>;  // estimate, cell index: ties go to the lower index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
  // The cost of the way if nothing blocked it: 5 cells across and 2 along is 5 + 0.414 * 2, about
  // 5.83. It never exceeds the real cost, so the search may stop once the goal is popped.
  const auto estimate = [&goal](Cell cell) {
    const float dx = static_cast<float>(std::abs(cell.x - goal.x));
    const float dz = static_cast<float>(std::abs(cell.z - goal.z));
    return std::max(dx, dz) + (kDiagonal - 1) * std::min(dx, dz);
  };
  cost[Index(start)] = 0;
  frontier.push({estimate(start), Index(start)});
  while (!frontier.empty()) {
    const auto [guess, index] = frontier.top();
    frontier.pop();
    const Cell cell{index % width_, index / width_};
    if (index == Index(goal)) break;
    // The queue cannot lower an entry, so a cheaper way pushes the cell again. If a cell queued at
    // cost 3 was later reached at 2.41, the old entry still gives 3 and is skipped. The tolerance
    // keeps rounding from discarding a live entry.
    if (guess - estimate(cell) > cost[index] + 1e-4f) continue;  // a stale entry
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell next{cell.x + dx, cell.z + dz};
        if ((dx == 0 && dz == 0) || !Open(next)) continue;
        // No cutting a corner past a blocked cell.
        if (dx != 0 && dz != 0 && (!Open({cell.x + dx, cell.z}) || !Open({cell.x, cell.z + dz}))) continue;
        const float step = (dx != 0 && dz != 0) ? kDiagonal : 1.0f;
        const float through = cost[index] + step;
        if (through < cost[Index(next)]) {
          cost[Index(next)] = through;
          cameFrom[Index(next)] = index;
          frontier.push({through + estimate(next), Index(next)});
        }
      }
    }
  }
  // A start that is also the goal has no predecessor either, yet it is a valid path of one cell.
  if (cameFrom[Index(goal)] < 0 && Index(goal) != Index(start)) return {};
  std::vector<Cell> path;
  // The start keeps -1, since no way back to it costs less than 0, and that ends the walk.
  for (int index = Index(goal); index >= 0; index = cameFrom[index]) path.push_back({index % width_, index / width_});
  std::reverse(path.begin(), path.end());
  return path;
}

bool NavGrid::ClearLine(Cell a, Cell b) const {
  // Samples a quarter cell apart along the line; the walker's radius is
  // already in the blocked cells.
  const float dx = static_cast<float>(b.x - a.x);
  const float dz = static_cast<float>(b.z - a.z);
  const int samples = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dz)) * 4)) + 1;
  for (int i = 0; i <= samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples);
    const float x = static_cast<float>(a.x) + 0.5f + dx * t;
    const float z = static_cast<float>(a.z) + 0.5f + dz * t;
    if (!Open({static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z))})) return false;
  }
  return true;
}

// From each kept cell, reaches along the path until the first cell out of clear line, then goes on
// from the last one reached. The next cell needs no test, as Search joins only open neighbours.
// The starting cell is left out of a longer path.
std::vector<engine::Vector3> NavGrid::Straightened(const std::vector<Cell>& cells) const {
  std::vector<engine::Vector3> points;
  std::size_t from = 0;
  while (from + 1 < cells.size()) {
    std::size_t reach = from + 1;
    while (reach + 1 < cells.size() && ClearLine(cells[from], cells[reach + 1])) ++reach;
    points.push_back(CentreOf(cells[reach]));
    from = reach;
  }
  // A path of one cell never enters the loop, but Path needs a last point to replace. `cells` must
  // not be empty here.
  if (points.empty()) points.push_back(CentreOf(cells.front()));
  return points;
}

}  // namespace runner
