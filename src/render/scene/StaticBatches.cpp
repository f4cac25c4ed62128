#include "render/scene/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {

namespace {

// Drawn frames a renderer must stay the same to join a batch: a thing that
// only pauses between moves does not rebuild its batch every time.
constexpr int kSettleFrames = 3;

bool Batchable(const DrawnRenderer& renderer) {
  return !renderer.blended && (renderer.kind == SurfaceKind::Standard || renderer.kind == SurfaceKind::Unlit);
}

bool SameDrawing(const DrawnRenderer& a, const DrawnRenderer& b) {
  return a.kind == b.kind && a.material == b.material && a.mesh == b.mesh && a.blended == b.blended &&
         MainTexture(a.material.get(), *a.mesh) == MainTexture(b.material.get(), *b.mesh) &&
         std::memcmp(&a.instance, &b.instance, sizeof(InstanceData)) == 0;
}

// Scenery is merged by square of the ground, so what is out of view is
// still culled and a change rebuilds only its own square's batch.
constexpr float kCellSize = 36;

Cell CellOf(const engine::Aabb& bounds) {
  const engine::Vector3 centre = bounds.Center();
  return {static_cast<int>(std::floor(centre.x / kCellSize)), static_cast<int>(std::floor(centre.z / kCellSize))};
}

// The renderers of a batch, this frame's, in order.
using Members = std::vector<const DrawnRenderer*>;

void Refresh(StaticBatch& batch, const Members& members) {
  std::vector<const void*> sources;
  sources.reserve(members.size());
  for (const DrawnRenderer* member : members) sources.push_back(member->source);
  if (sources == batch.members) return;
  batch.members = std::move(sources);
  std::vector<MergedMesh::Part> parts;
  parts.reserve(members.size());
  for (const DrawnRenderer* member : members) {
    parts.push_back({member->mesh.get(), &member->instance});
    batch.bounds = parts.size() == 1 ? member->bounds : batch.bounds.Union(member->bounds);
  }
  batch.merged = std::make_unique<MergedMesh>(parts);
}

// This frame's batches as they are first met, each with its members.
class Groups {
 public:
  void Add(const StaticBatch::Key& key, const DrawnRenderer& renderer) {
    const auto found =
        std::find_if(batches_.begin(), batches_.end(), [&](const StaticBatch& b) { return b.key == key; });
    if (found != batches_.end()) {
      members_[static_cast<std::size_t>(found - batches_.begin())].push_back(&renderer);
      return;
    }
    batches_.push_back({key, {}, {}, {}});
    members_.push_back({&renderer});
  }

  // The batches, taking over last frame's built ones that are unchanged.
  std::vector<StaticBatch> Build(std::vector<StaticBatch> built) {
    for (std::size_t i = 0; i < batches_.size(); ++i) {
      const auto same =
          std::find_if(built.begin(), built.end(), [&](const StaticBatch& b) { return b.key == batches_[i].key; });
      if (same != built.end()) batches_[i] = std::move(*same);
      Refresh(batches_[i], members_[i]);
    }
    return std::move(batches_);
  }

 private:
  std::vector<StaticBatch> batches_;
  std::vector<Members> members_;
};

}  // namespace

bool StaticBatches::Settles(const DrawnRenderer& renderer) {
  const auto found = history_.find(renderer.source);
  if (found == history_.end()) {
    history_.emplace(renderer.source, History{renderer, 0, frame_});
    return false;
  }
  History& history = found->second;
  history.lastFrame = frame_;
  if (SameDrawing(history.last, renderer)) {
    ++history.unchangedFrames;
  } else {
    history.last = renderer;
    history.unchangedFrames = 0;
  }
  return history.unchangedFrames >= kSettleFrames;
}

void StaticBatches::Update(std::vector<DrawnRenderer>& renderers) {
  ++frame_;
  Groups surfaces;
  Groups casters;
  for (DrawnRenderer& renderer : renderers) {
    if (!Batchable(renderer)) continue;
    renderer.batched = Settles(renderer);
    if (!renderer.batched) continue;
    const Cell cell = CellOf(renderer.bounds);
    surfaces.Add({renderer.kind, MainTexture(renderer.material.get(), *renderer.mesh), cell}, renderer);
    if (CastsShadow(renderer)) casters.Add({SurfaceKind::Standard, {}, cell}, renderer);
  }
  // Forgets the renderers not drawn this frame: one that comes back starts settling afresh.
  std::erase_if(history_, [this](const auto& entry) { return entry.second.lastFrame != frame_; });
  surfaces_ = surfaces.Build(std::move(surfaces_));
  casters_ = casters.Build(std::move(casters_));
}

}  // namespace render
