#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry/Shapes.h"
#include "engine/render/MaterialProperties.h"
#include "render/gl/MergedMesh.h"
#include "render/scene/DrawList.h"

namespace render {

// A square of the ground, by its whole multiples of the cell size in x and z.
struct Cell {
  int x;
  int z;
  bool operator==(const Cell&) const = default;
};

// The settled renderers of one shader and texture on one square of the
// ground merged into one draw; for the shadow map, all settled casters of
// the square.
struct StaticBatch {
  struct Key {
    SurfaceKind kind;
    engine::TextureSlot texture;
    Cell cell;
    bool operator==(const Key&) const = default;
  };
  Key key;
  engine::Aabb bounds;               // of all its members, in the world
  std::vector<const void*> members;  // in creation order
  std::unique_ptr<MergedMesh> merged;
};

// Scenery in a few draws. A solid Standard or Unlit renderer that has drawn
// the same (mesh, material, texture, place, values) for a few frames joins
// its batch; the frame it moves, changes, hides or goes, it leaves and the
// batch is rebuilt before drawing, so every frame draws that frame's state.
// Whatever keeps changing (the player, pieces in flight) never settles and
// is drawn instanced as before.
class StaticBatches {
 public:
  // Marks this frame's settled renderers `batched` and brings the batches
  // up to date with them.
  void Update(std::vector<DrawnRenderer>& renderers);
  const std::vector<StaticBatch>& Surfaces() const { return surfaces_; }
  const std::vector<StaticBatch>& Casters() const { return casters_; }

 private:
  struct History {
    DrawnRenderer last;
    int unchangedFrames = 0;
    unsigned lastFrame = 0;  // the Update that last saw it
  };

  bool Settles(const DrawnRenderer& renderer);

  std::unordered_map<const void*, History> history_;
  unsigned frame_ = 0;
  std::vector<StaticBatch> surfaces_;
  std::vector<StaticBatch> casters_;
};

}  // namespace render
