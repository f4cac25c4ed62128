#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace runner {

// Where a character can walk on a flat stage, as a grid over its ground seen
// from above: a cell is open when ground lies under it and no solid collider
// stands in it, grown by the character's radius. Triggers, moving bodies and
// layers the character walks through never block.
class NavGrid {
 public:
  struct Walker {
    float radius = 0.5f;
    float height = 2.0f;
    std::uint32_t collisionMask = ~0u;
    const engine::SceneObject* self = nullptr;  // its own colliders never block it
  };

  static constexpr float kCellSize = 0.5f;
  // A ground bigger than this many cells of kCellSize takes coarser cells.
  static constexpr double kMostCells = 4e6;

  void Build(const engine::Scene& scene, const Walker& walker);

  // The points to walk through from `from` to the open cell nearest `to`,
  // straightened where nothing stands between; empty when no way leads there.
  std::vector<engine::Vector3> Path(const engine::Vector3& from, const engine::Vector3& to) const;
  bool IsOpen(const engine::Vector3& point) const;
  // Whether some way leads from one to the other (each taken at its nearest
  // open cell): a cheap test, without searching for the way.
  bool Connected(const engine::Vector3& a, const engine::Vector3& b) const;

 private:
  struct Cell {
    int x = 0;
    int z = 0;
  };

  bool Inside(Cell cell) const { return cell.x >= 0 && cell.z >= 0 && cell.x < width_ && cell.z < depth_; }
  bool Open(Cell cell) const { return Inside(cell) && open_[Index(cell)] != 0; }
  int Index(Cell cell) const { return cell.z * width_ + cell.x; }
  Cell CellOf(const engine::Vector3& point) const;
  engine::Vector3 CentreOf(Cell cell) const;
  // The open cell closest to `cell` within a few units, if any.
  bool NearestOpen(Cell cell, Cell& found) const;
  std::vector<Cell> Search(Cell start, Cell goal) const;
  bool ClearLine(Cell a, Cell b) const;
  std::vector<engine::Vector3> Straightened(const std::vector<Cell>& cells) const;
  void LabelRegions();

  float cell_ = kCellSize;
  float originX_ = 0;
  float originZ_ = 0;
  int width_ = 0;
  int depth_ = 0;
  std::vector<std::uint8_t> open_;
  std::vector<int> region_;  // per cell: which walled-off part it is in, -1 when blocked
};

}  // namespace runner
