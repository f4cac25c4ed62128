#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/PieceType.h"
#include "world/Block.h"
#include "world/Grass.h"
#include "world/RegrowingHarvestable.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

// What the interface's counters read, as a player reads them.
struct Counters {
  int gold = 0;
  int leaves = 0;
  int wood = 0;
  int ore = 0;
  int bagCount = 0;
  int bagCapacity = 0;
  int weaponLevel = 0;  // from the panel's "LV.1", which is weapon 0

  // The gauge's count at its capacity, as the player sees it; the bubble
  // over the character shows a little before.
  bool BagFull() const { return bagCapacity > 0 && bagCount >= bagCapacity; }
};

enum class ArrowKind { None, Sell, Upgrade, Checkpoint };

struct ArrowSight {
  ArrowKind kind = ArrowKind::None;
  engine::Vector3 destination;
};

// Something the character's attack can take pieces from.
struct Harvestable {
  engine::SceneObject* object = nullptr;
  game::PieceType kind = game::PieceType::Block;
};

// A zone whose sign asks for pieces: an unpaid bridge, weapon altar or a
// locked selling zone. Its sign says how many are missing and of what kind.
struct Demand {
  engine::SceneObject* zone = nullptr;
  game::PieceType kind = game::PieceType::Block;
  int missing = 0;
  int weapon = 0;  // the weapon an altar gives, 0 for other zones
};

struct PopupSight {
  bool resultShown = false;
  bool upgradeOpen = false;
  // The upgrade popup's buttons that would buy now, bag first.
  std::vector<engine::Button*> affordable;
  std::vector<int> prices;  // the popup's prices that are not "MAX"
  std::optional<int> bagPrice;
};

// The bot's eyes: the interface's texts, the arrow's tint and destination,
// the harvestables, zone signs and landmarks of the stage. The stage's
// objects are listed once per stage; what they show is read afresh.
class Sight {
 public:
  explicit Sight(engine::Engine& engine) : engine_(engine) {}

  // Lists the stage's objects again; call when a stage has been loaded.
  void Survey();

  engine::SceneObject* Player() const;
  Counters ReadCounters() const;
  ArrowSight ReadArrow() const;
  PopupSight ReadPopups() const;
  // What the weapon can cut or break now, alive and shown.
  std::vector<Harvestable> Harvestables(int weaponLevel) const;
  bool StillYields(engine::SceneObject& object, int weaponLevel) const;
  std::vector<Demand> Demands() const;
  // The selling zones that sell (their price paid) and the upgrade zones.
  std::vector<engine::SceneObject*> SellingZones() const;
  std::vector<engine::SceneObject*> UpgradeZones() const;
  // Moneybags, chests and buffs still there to be taken.
  std::vector<engine::Vector3> Pickups() const;

 private:
  // A harvestable as listed, with what tells whether it still gives pieces.
  struct Source {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<game::Grass> grass;
    engine::Ref<game::RegrowingHarvestable> node;  // a rock or a tree
    engine::Ref<game::Block> block;
    game::PieceType nodeKind = game::PieceType::Ore;
  };
  static std::optional<Source> SourceOf(engine::SceneObject& object);
  static std::optional<game::PieceType> Yield(const Source& source, int weaponLevel);
  template <class Zone, class Open>
  std::vector<engine::SceneObject*> ZonesWith(const Open& open) const;

  engine::Engine& engine_;
  std::vector<Source> harvestables_;
  std::vector<engine::Ref<engine::SceneObject>> zones_;
  std::vector<engine::Ref<engine::SceneObject>> pickups_;
};

}  // namespace runner
