#include "stage/NavigationArrow.h"

#include <cmath>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Trigonometry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameManager.h"

namespace game {

namespace {

constexpr engine::Color kSellingTint{1.0f, 0.4f, 0.4f, 1.0f};
constexpr engine::Color kUpgradeTint{0.4f, 0.6f, 1.0f, 1.0f};
constexpr engine::Color kCheckpointTint{1.0f, 1.0f, 1.0f, 1.0f};

// The arrow hovers this far above a near destination, pointing down at it.
const engine::Vector3 kHoverRise{0.0f, 2.0f, 0.0f};
constexpr float kHoverTurnDegrees = 180.0f;
constexpr float kHoverScale = 0.8f;
// The graphic points up unturned; angles are measured from the right.
constexpr float kGraphicUpDegrees = 90.0f;

// From the screen's centre towards the border along the heading `v`, up to
// `reach` from the centre on the axis the heading leans to most. Signs count
// 0 as positive.
engine::Vector2 EdgeOffset(const engine::Vector2& v, const engine::Vector2& reach) {
  if (std::abs(v.x) > std::abs(v.y)) {
    const float horizontal = engine::Sign(v.x) * reach.x;
    return {horizontal, (v.y / v.x) * horizontal};
  }
  const float vertical = engine::Sign(v.y) * reach.y;
  // Straight up or down the slope is endless and the offset across is 0;
  // dividing by it would make no heading at all (0 / 0) a position of NaN.
  if (v.x == 0.0f) return {0.0f, vertical};
  return {vertical / (v.y / v.x), vertical};
}

}  // namespace

void NavigationArrow::Describe(engine::ComponentTypeBuilder<NavigationArrow>& type) {
  type.Name("NavigationArrow")
      .Field("ArrowImage", &NavigationArrow::ArrowImage)
      .Field("arrowUI", &NavigationArrow::arrowUI)
      .Field("player", &NavigationArrow::player)
      .Field("sellingZone", &NavigationArrow::sellingZone)
      .Field("upgradeZone", &NavigationArrow::upgradeZone)
      .Field("checkpoints", &NavigationArrow::checkpoints)
      .Field("upgradeZoneMaxDistance", &NavigationArrow::upgradeZoneMaxDistance)
      .Range(0, 10000)
      .Field("screenEdgeOffset", &NavigationArrow::screenEdgeOffset)
      .Range(0, 10000)
      .Field("nearThreshold", &NavigationArrow::nearThreshold)
      .Range(0, 10000)
      .Field("currentCheckpointIndex", &NavigationArrow::currentCheckpointIndex)
      .Range(0, 10000)
      .Traced("currentCheckpointIndex")
      .Operation("GetTarget", &NavigationArrow::GetTarget)
      .Operation("ReachCheckpoint",
                 static_cast<void (NavigationArrow::*)(const std::string&)>(&NavigationArrow::ReachCheckpoint));
}

NavigationArrow* NavigationArrow::FirstInScene(const engine::Scene& scene) {
  for (engine::SceneObject* root : scene.Roots()) {
    for (engine::SceneObject* object : engine::SubtreeOf(*root)) {
      NavigationArrow* arrow = object->GetComponent<NavigationArrow>();
      if (arrow != nullptr && arrow->IsRunning()) return arrow;
    }
  }
  return nullptr;
}

engine::SceneObject* NavigationArrow::GetTarget() {
  if (const GameManager* game = GameManager::Instance()) {
    if (game->IsBagFull()) {
      Tint(kSellingTint);
      return sellingZone.Get();
    }
    if (CanUpgradeNearby(*game, game->speedLevel, game->speedCosts) ||
        CanUpgradeNearby(*game, game->bagLevel, game->bagCosts)) {
      Tint(kUpgradeTint);
      return upgradeZone.Get();
    }
  }
  if (const engine::Ref<engine::SceneObject>* next = NextCheckpoint()) {
    Tint(kCheckpointTint);
    return next->Get();
  }
  return nullptr;
}

const engine::Ref<engine::SceneObject>* NavigationArrow::NextCheckpoint() const {
  if (currentCheckpointIndex < 0 || static_cast<std::size_t>(currentCheckpointIndex) >= checkpoints.size()) {
    return nullptr;
  }
  return &checkpoints[static_cast<std::size_t>(currentCheckpointIndex)];
}

// The top level has no price: it is never affordable.
bool NavigationArrow::CanUpgradeNearby(const GameManager& game, int level, const std::vector<int>& costs) const {
  if (level < 0 || level >= game.MAX_LEVEL || static_cast<std::size_t>(level) >= costs.size()) return false;
  if (!game.HasEnoughGold(costs[static_cast<std::size_t>(level)])) return false;
  const engine::SceneObject* from = player.Get();
  const engine::SceneObject* zone = upgradeZone.Get();
  return from != nullptr && zone != nullptr &&
         engine::Vector3::Distance(from->GetTransform().Position(), zone->GetTransform().Position()) <=
             upgradeZoneMaxDistance;
}

void NavigationArrow::Tint(const engine::Color& color) {
  if (engine::Image* image = ArrowImage.Get()) image->color = color;
}

void NavigationArrow::ReachCheckpoint(const engine::SceneObject* checkpoint) {
  const engine::Ref<engine::SceneObject>* next = NextCheckpoint();
  if (checkpoint != nullptr && next != nullptr && next->Get() == checkpoint) ++currentCheckpointIndex;
}

void NavigationArrow::ReachCheckpoint(const std::string& checkpointPath) {
  ReachCheckpoint(GetScene().FindByPath(checkpointPath));
}

void NavigationArrow::OnFrame() {
  engine::SceneObject* destination = GetTarget();
  shown_.Reset();
  engine::ElementRect* arrow = arrowUI.Get();
  if (arrow == nullptr) return;
  if (destination == nullptr) {
    arrow->Object().SetActive(false);
    return;
  }
  const engine::Camera* camera = engine::Camera::Main(GetEngine());
  const engine::SceneObject* character = player.Get();
  if (camera == nullptr || character == nullptr) return;
  shown_ = destination;
  const engine::Vector3 target = destination->GetTransform().Position();
  const engine::Vector3 from = character->GetTransform().Position();
  const engine::Vector3 screenPoint = camera->WorldToScreenPoint(target + kHoverRise);
  arrow->Object().SetActive(true);
  engine::Transform& placement = arrow->GetTransform();
  // Behind the camera the projection is mirrored, so only the edge can say
  // which way to go.
  if (screenPoint.z > 0 && engine::Vector3::Distance(from, target) <= nearThreshold) {
    PlaceNear(placement, screenPoint);
  } else {
    PlaceAtEdge(placement, target - from, *camera);
  }
  if (auto* group = arrow->Object().GetComponent<engine::CanvasGroup>()) group->alpha = 1;
}

void NavigationArrow::PlaceNear(engine::Transform& arrow, const engine::Vector3& screenPoint) const {
  arrow.SetPosition(screenPoint);
  arrow.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, kHoverTurnDegrees));
  arrow.SetLocalScale(engine::Vector3::One() * kHoverScale);
}

// The way there as the camera sees it across the ground: its right is the
// screen's right and its forward the screen's up.
void NavigationArrow::PlaceAtEdge(engine::Transform& arrow, const engine::Vector3& toDestination,
                                  const engine::Camera& camera) const {
  const engine::Vector3 seen = camera.GetTransform().InverseTransformDirection(toDestination.Normalized());
  const engine::Vector2 heading = engine::Vector2{seen.x, seen.z}.Normalized();
  const engine::Display& display = GetEngine().GetDisplay();
  const auto width = static_cast<float>(display.ScreenWidth());
  const auto height = static_cast<float>(display.ScreenHeight());
  const float margin = screenEdgeOffset;
  const engine::Vector2 offset = EdgeOffset(heading, {width / 2 - margin, height / 2 - margin});
  // Clamp takes the lower limit first, so a margin past the middle wins.
  arrow.SetPosition({engine::Clamp(width / 2 + offset.x, margin, width - margin),
                     engine::Clamp(height / 2 + offset.y, margin, height - margin), 0.0f});
  const float degrees = engine::Atan2(heading.y, heading.x) * engine::kRad2Deg - kGraphicUpDegrees;
  arrow.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
  arrow.SetLocalScale(engine::Vector3::One());
}

}  // namespace game
