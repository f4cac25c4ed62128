/*
 * Turns the scene's mesh renderers into instanced batches, as plain data with no GL calls.
 * CollectRenderers drops what cannot be drawn and works out each remaining renderer's kind, world
 * bounds, blending and instance values. Batches takes that list, groups the entries its caller's
 * predicate accepts by BatchKey, and lets SortBlended order the see-through ones for the eye
 * position. One collected list can thus serve several calls with different predicates or eyes.
 */
#include "render/scene/DrawList.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace render {

namespace {

// Below this height a thing throws no shadow worth a draw: the ground,
// banks, flowers.
constexpr float kLeastCasterHeight = 0.3f;

// The block's value, else the material's, else none.
template <class T>
const T* Find(const engine::MeshRenderer& renderer, std::string_view name) {
  if (const T* value = renderer.PropertyBlock().Find<T>(name)) return value;
  const std::shared_ptr<engine::Material>& material = renderer.SharedMaterial();
  return material ? material->Find<T>(name) : nullptr;
}

template <class T>
T FindOr(const engine::MeshRenderer& renderer, std::string_view name, const T& otherwise) {
  const T* value = Find<T>(renderer, name);
  return value != nullptr ? *value : otherwise;
}

std::array<float, 4> Floats(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

engine::Color MainColor(const engine::MeshRenderer& renderer) {
  const std::shared_ptr<engine::Material>& material = renderer.SharedMaterial();
  // A material names its own main colour property. Without one, both usual names are tried in the
  // property block, kBaseColor before kColor, and white is the last resort.
  if (material) return FindOr(renderer, material->MainColorProperty(), engine::Color::White());
  return FindOr(renderer, engine::Material::kBaseColor,
                FindOr(renderer, engine::Material::kColor, engine::Color::White()));
}

void FillGrass(const engine::MeshRenderer& renderer, InstanceData& instance) {
  const engine::Color tip = FindOr(renderer, "_BaseColor", MainColor(renderer));
  // With no root colour set, the root is a darkened tip: (0.4, 0.5, 0.2) gives (0.18, 0.3, 0.08).
  const engine::Color root = FindOr(renderer, "_ShadowColor", engine::Color(tip.r * 0.45f, tip.g * 0.6f, tip.b * 0.4f));
  instance.color = Floats(tip);
  instance.extra = Floats(root);
  instance.params = {FindOr(renderer, "_CutHeight", 1.0f), FindOr(renderer, "_Highlight", 0.0f),
                     FindOr(renderer, "_CutTime", 0.0f), FindOr(renderer, "_CutPower", 0.0f)};
  const engine::Vector4 centre = FindOr(renderer, "_CutCenter", engine::Vector4());
  instance.center = {centre.x, centre.y, centre.z, centre.w};
}

InstanceData InstanceOf(const engine::MeshRenderer& renderer, SurfaceKind kind, const engine::Matrix4x4& model) {
  // The braces zero every field, so `params` and `center` stay 0 for kinds other than grass.
  InstanceData instance{};
  instance.model = model.elements;
  if (kind == SurfaceKind::Grass) {
    FillGrass(renderer, instance);
  } else {
    instance.color = Floats(MainColor(renderer));
    instance.extra = Floats(FindOr(renderer, "_EmissionColor", engine::Color(0, 0, 0, 0)));
  }
  return instance;
}

engine::Matrix4x4 ModelOf(const engine::SceneObject& object) {
  const engine::Transform::Frame frame = object.GetTransform().FrameAt(engine::Vector3::Zero());
  return engine::Matrix4x4::TRS(frame.point, frame.rotation, frame.scale);
}

float DistanceTo(const InstanceData& instance, const engine::Vector3& eye) {
  // Elements 12 to 14 hold the matrix's translation, so the distance is to the object's origin,
  // not to its bounds.
  return (engine::Vector3(instance.model[12], instance.model[13], instance.model[14]) - eye).Length();
}

// Blending mixes with what is already drawn, so far things must come first. The stable partition
// leaves opaque batches in order of first appearance. Batches are then ordered as wholes by their
// farthest instance: distances {5} and {2, 9} come out as {9, 2}, then {5}.
void SortBlended(std::vector<Batch>& batches, const engine::Vector3& eye) {
  const auto firstBlended =
      std::stable_partition(batches.begin(), batches.end(), [](const Batch& b) { return !b.blended; });
  for (auto batch = firstBlended; batch != batches.end(); ++batch) {
    std::stable_sort(batch->instances.begin(), batch->instances.end(),
                     [&eye](const auto& a, const auto& b) { return DistanceTo(a, eye) > DistanceTo(b, eye); });
    // front() is the farthest after the sort, and it exists because Batches creates a batch only
    // when it has an instance to put in it.
    batch->farthest = DistanceTo(batch->instances.front(), eye);
  }
  std::stable_sort(firstBlended, batches.end(), [](const Batch& a, const Batch& b) { return a.farthest > b.farthest; });
}

// What renderers must share to be drawn together. Colours travel with each
// instance, so materials that differ only in colour share a draw; a
// texture, and water's own settings, are the material's.
using BatchKey = std::tuple<SurfaceKind, const engine::Mesh*, bool, const void*, std::array<float, 4>>;

// The key holds raw addresses, which stay unique because the DrawnRenderer list keeps its meshes
// and materials alive while Batches runs.
BatchKey KeyOf(const DrawnRenderer& renderer) {
  const engine::Material* material = renderer.material.get();
  if (renderer.kind == SurfaceKind::Water || material == nullptr) {
    return {renderer.kind, renderer.mesh.get(), renderer.blended, material, {}};
  }
  // Offset and scale are part of the key, so one picture tiled in two ways makes two batches. A
  // null picture still groups correctly: MainTexture then falls back on the mesh's texture, and
  // the mesh is in the key.
  const engine::TextureSlot main = material->GetTexture("_MainTex");
  return {renderer.kind,
          renderer.mesh.get(),
          renderer.blended,
          main.picture.get(),
          {main.offset.x, main.offset.y, main.scale.x, main.scale.y}};
}

}  // namespace

// Grass only takes shadows: thousands of thin blades would cost the map a
// draw per kind of tuft for shadows hidden in the grass's own shading.
bool CastsShadow(const DrawnRenderer& renderer) {
  // The height is measured in the world, after scaling: bounds from y = 1.0 to 1.2 are 0.2 tall
  // and cast nothing, however wide they are.
  return !renderer.blended && renderer.kind == SurfaceKind::Standard &&
         renderer.bounds.max.y - renderer.bounds.min.y >= kLeastCasterHeight;
}

engine::TextureSlot MainTexture(const engine::Material* material, const engine::Mesh& mesh) {
  engine::TextureSlot main = material != nullptr ? material->GetTexture("_MainTex") : engine::TextureSlot{};
  // Only the picture is replaced, so a material's offset and scale also apply to the mesh's own
  // texture.
  if (!main.picture) main.picture = mesh.BaseColorTexture();
  return main;
}

std::vector<DrawnRenderer> CollectRenderers(engine::RenderSettings& settings) {
  std::vector<DrawnRenderer> drawn;
  const std::vector<engine::MeshRenderer*>& renderers = settings.MeshRenderers().Members();
  drawn.reserve(renderers.size());
  for (const engine::MeshRenderer* renderer : renderers) {
    const engine::SceneObject& object = renderer->Object();
    if (!renderer->visible || object.IsPendingDestroy()) continue;
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    if (filter == nullptr || !filter->mesh || filter->mesh->TriangleCount() == 0) continue;
    const std::shared_ptr<engine::Material>& material = renderer->SharedMaterial();
    const SurfaceKind kind = material ? SurfaceKindFor(material->ShaderName()) : SurfaceKind::Standard;
    const engine::Matrix4x4 model = ModelOf(object);
    // The values follow the member order of DrawnRenderer. `blended` starts as false because it
    // depends on the instance colour, which is only known once the entry is built.
    DrawnRenderer entry{kind,
                        material,
                        filter->mesh,
                        false,
                        Transformed(filter->mesh->Bounds(), model),
                        InstanceOf(*renderer, kind, model),
                        renderer};
    // Water blends even at alpha 1 and grass does not even below it; for other kinds an alpha
    // under 1 decides.
    entry.blended = kind == SurfaceKind::Water || (kind != SurfaceKind::Grass && entry.instance.color[3] < 1);
    drawn.push_back(std::move(entry));
  }
  return drawn;
}

std::vector<Batch> Batches(const std::vector<DrawnRenderer>& renderers,
                           const std::function<bool(const DrawnRenderer&)>& keep, const engine::Vector3& eye) {
  std::map<BatchKey, std::size_t> indexOf;
  std::vector<Batch> batches;
  for (const DrawnRenderer& renderer : renderers) {
    if (!keep(renderer)) continue;
    const BatchKey key = KeyOf(renderer);
    // The size before the push is the index a new batch will get, and a key seen before keeps its
    // old one: keys A, B, A give 0, 1, 0. Indices survive the vector's growth, where pointers to
    // batches would not.
    const auto [found, added] = indexOf.try_emplace(key, batches.size());
    if (added) batches.push_back({renderer.kind, renderer.material, renderer.mesh, renderer.blended, {}});
    batches[found->second].instances.push_back(renderer.instance);
  }
  // Sorting moves batches about, so the indices in indexOf no longer hold after this and it must
  // come last.
  SortBlended(batches, eye);
  return batches;
}

}  // namespace render
