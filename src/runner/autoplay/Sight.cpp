/*
 * Reads the running game for the bot: numbers out of label texts, the arrow's tint, the popups,
 * and the harvestables, zones and pickups of the stage. Survey walks the scene and keeps
 * references in three lists; the list queries go through them, skip references that give null and
 * test the current state on each call. Before a Survey those queries find nothing, while Player,
 * ReadCounters, ReadArrow and StillYields do not depend on the lists.
 */
#include "runner/autoplay/Sight.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/BuffZoneTrigger.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "stage/NavigationArrow.h"
#include "world/Block.h"
#include "world/Grass.h"
#include "world/Ore.h"
#include "world/RegrowingHarvestable.h"
#include "world/Tree.h"
#include "zones/BridgeBuilderZone.h"
#include "zones/ChestTrigger.h"
#include "zones/MoneybagTrigger.h"
#include "zones/PlayerUpgradeManager.h"
#include "zones/SellingZone.h"
#include "zones/UpgradeZone.h"
#include "zones/WeaponJedanTrigger.h"

namespace runner {

namespace {

// The first whole number in a text ("x12", "LV.3", "12/40" gives 12); 0 when
// there is none.
int FirstNumber(std::string_view text) {
  // Parsing stops at the first character that is not a digit. A number too big for an int leaves
  // the value at 0, because from_chars does not write it.
  const std::size_t start = text.find_first_of("0123456789");
  if (start == std::string_view::npos) return 0;
  int value = 0;
  std::from_chars(text.data() + start, text.data() + text.size(), value);
  return value;
}

// The number after the slash of "12/40".
int SecondNumber(std::string_view text) {
  // A slash at the very end leaves an empty rest, which reads as 0.
  const std::size_t slash = text.find('/');
  return slash == std::string_view::npos ? 0 : FirstNumber(text.substr(slash + 1));
}

// What a label shows: nothing while it is hidden.
std::string_view Shown(const engine::Ref<engine::TextLabel>& label) {
  // The view borrows the label's text, so it must not be kept past a change to that label.
  const engine::TextLabel* found = label.Get();
  if (found == nullptr || !found->Object().ActiveInHierarchy()) return {};
  return found->text;
}

bool Shows(const engine::Ref<engine::SceneObject>& object) {
  const engine::SceneObject* found = object.Get();
  return found != nullptr && found->ActiveInHierarchy();
}

// Survey lists only what this accepts, so a zone type that Demands, ReadPopups or ZonesWith looks
// for has to be named here too.
bool IsZone(const engine::SceneObject& object) {
  return object.GetComponent<game::SellingZone>() != nullptr || object.GetComponent<game::UpgradeZone>() != nullptr ||
         object.GetComponent<game::BridgeBuilderZone>() != nullptr ||
         object.GetComponent<game::WeaponJedanTrigger>() != nullptr ||
         object.GetComponent<game::PlayerUpgradeManager>() != nullptr;
}

bool IsPickup(const engine::SceneObject& object) {
  return object.GetComponent<game::MoneybagTrigger>() != nullptr || object.GetComponent<game::ChestTrigger>() != nullptr ||
         object.GetComponent<game::BuffZoneTrigger>() != nullptr;
}

// Each kind tells in its own way that it has been taken: a moneybag by being triggered, a chest by
// being opened, a buff by its BuffObj no longer showing. A kind added to IsPickup needs a case
// here, or it is never reported.
bool StillThere(const engine::SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  if (const auto* bag = object.GetComponent<game::MoneybagTrigger>()) return !bag->IsTriggered();
  if (const auto* chest = object.GetComponent<game::ChestTrigger>()) return !chest->IsOpened();
  const auto* buff = object.GetComponent<game::BuffZoneTrigger>();
  return buff != nullptr && Shows(buff->BuffObj);
}

// Has to agree with the tints NavigationArrow sets. The upgrade tint has a green of 0.6, so it
// passes the first test and is caught by its red of 0.4; the limit of 0.5 lies clear of all three
// tints.
ArrowKind KindOfTint(const engine::Color& tint) {
  if (tint.g < 0.5f) return ArrowKind::Sell;      // (1, 0.4, 0.4)
  if (tint.r < 0.5f) return ArrowKind::Upgrade;   // (0.4, 0.6, 1)
  return ArrowKind::Checkpoint;                   // white
}

}  // namespace

// The tag picks the kind and the matching component must exist too. A returned source has exactly
// one of grass, node and block set, which is what Yield relies on.
std::optional<Sight::Source> Sight::SourceOf(engine::SceneObject& object) {
  Source source;
  source.object = &object;
  if (object.CompareTag(game::kGrassTag)) {
    source.grass = object.GetComponent<game::Grass>();
    if (!source.grass) return std::nullopt;
  } else if (object.CompareTag(game::kOreTag) || object.CompareTag(game::kTreeTag)) {
    const bool ore = object.CompareTag(game::kOreTag);
    // Both branches need one common pointer type; a missing component stays null through the cast.
    source.node = ore ? static_cast<game::RegrowingHarvestable*>(object.GetComponent<game::Ore>())
                      : static_cast<game::RegrowingHarvestable*>(object.GetComponent<game::Tree>());
    source.nodeKind = ore ? game::PieceType::Ore : game::PieceType::Wood;
    if (!source.node) return std::nullopt;
  } else if (object.CompareTag(game::kBlockTag) && object.Parent() != nullptr) {
    // The tag sits on a child and the Block on its parent. The source's object remains the tagged
    // child, so that is what Harvestables reports.
    source.block = object.Parent()->GetComponent<game::Block>();
    if (!source.block) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return source;
}

// The kind of piece it gives, when the weapon can take it now.
std::optional<game::PieceType> Sight::Yield(const Source& source, int weaponLevel) {
  if (const game::Grass* grass = source.grass.Get()) {
    // Only grass depends on the weapon: a limitLevel of 2 yields nothing at weapon level 1 and
    // gives its pieces from level 2 on.
    if (grass->die || grass->limitLevel > weaponLevel) return std::nullopt;
    return grass->pieceType;
  }
  if (const game::RegrowingHarvestable* node = source.node.Get()) {
    // A node at 0 health stays listed, so it counts again as soon as its health is above 0.
    return node->Health() > 0 ? std::optional(source.nodeKind) : std::nullopt;
  }
  const game::Block* block = source.block.Get();
  if (block == nullptr || block->die) return std::nullopt;
  return game::PieceType::Block;
}

// Clearing first keeps a second call from listing objects twice. Inactive objects are listed as
// well, since the queries test for that later.
void Sight::Survey() {
  harvestables_.clear();
  zones_.clear();
  pickups_.clear();
  for (engine::SceneObject* root : engine_.GetScene().Roots()) {
    for (engine::SceneObject* object : engine::SubtreeOf(*root)) {
      if (auto source = SourceOf(*object)) harvestables_.push_back(*source);
      if (IsZone(*object)) zones_.emplace_back(object);
      if (IsPickup(*object)) pickups_.emplace_back(object);
    }
  }
}

engine::SceneObject* Sight::Player() const {
  const game::GameManager* game = game::GameManager::Instance();
  return game != nullptr ? game->playerTransform.Get() : nullptr;
}

Counters Sight::ReadCounters() const {
  Counters counters;
  const game::GameManager* game = game::GameManager::Instance();
  if (game == nullptr) return counters;
  counters.gold = FirstNumber(Shown(game->GoldText));
  counters.leaves = FirstNumber(Shown(game->LeafText));
  counters.wood = FirstNumber(Shown(game->WoodText));
  counters.ore = FirstNumber(Shown(game->OreText));
  // "12/40" gives a count of 12 and a capacity of 40. A hidden gauge gives 0 for both, which
  // BagFull does not take for full.
  const std::string_view bag = Shown(game->BagCntText);
  counters.bagCount = FirstNumber(bag);
  counters.bagCapacity = SecondNumber(bag);
  // "LV.3" becomes 2. A hidden label reads 0, and the lower limit keeps that from becoming -1.
  counters.weaponLevel = std::max(FirstNumber(Shown(game->WeaponLevel)) - 1, 0);
  return counters;
}

ArrowSight Sight::ReadArrow() const {
  ArrowSight sight;
  const game::NavigationArrow* arrow = game::NavigationArrow::FirstInScene(engine_.GetScene());
  // The kind stays None here, which tells the caller that the destination means nothing.
  if (arrow == nullptr || arrow->ShownDestination() == nullptr) return sight;
  const engine::Image* image = arrow->ArrowImage.Get();
  sight.kind = image != nullptr ? KindOfTint(image->color) : ArrowKind::Checkpoint;
  sight.destination = arrow->ShownDestination()->GetTransform().Position();
  return sight;
}

PopupSight Sight::ReadPopups() const {
  PopupSight sight;
  if (const game::GameManager* game = game::GameManager::Instance()) sight.resultShown = Shows(game->resultPopup);
  for (const auto& zone : zones_) {
    const engine::SceneObject* object = zone.Get();
    const auto* upgrades = object != nullptr ? object->GetComponent<game::PlayerUpgradeManager>() : nullptr;
    // The popup decides, not the zone. Upgrade popups are found through the surveyed zones,
    // whereas the result popup above comes from the GameManager.
    if (upgrades == nullptr || !Shows(upgrades->popup)) continue;
    sight.upgradeOpen = true;
    for (const auto* price : {&upgrades->bagCostText, &upgrades->speedCostText}) {
      const std::string_view text = Shown(*price);
      // "MAX" and hidden labels have no digits; without this test they would be added as a price
      // of 0.
      if (text.find_first_of("0123456789") == std::string_view::npos) continue;
      sight.prices.push_back(FirstNumber(text));
      // With the bag at "MAX", the list holds only the speed price, so its first entry cannot
      // stand for the bag's. Comparing the pointer tells the two apart.
      if (price == &upgrades->bagCostText) sight.bagPrice = sight.prices.back();
    }
    for (const auto* button : {&upgrades->bagUpgradeButton, &upgrades->speedUpgradeButton}) {
      engine::Button* found = button->Get();
      if (found != nullptr && found->interactable && found->Object().ActiveInHierarchy()) {
        sight.affordable.push_back(found);
      }
    }
  }
  return sight;
}

std::vector<Harvestable> Sight::Harvestables(int weaponLevel) const {
  std::vector<Harvestable> found;
  for (const Source& source : harvestables_) {
    engine::SceneObject* object = source.object.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) continue;
    if (const auto kind = Yield(source, weaponLevel)) found.push_back({object, *kind});
  }
  return found;
}

// Works the source out again from the object itself, so it also answers for objects that Survey
// has not listed.
bool Sight::StillYields(engine::SceneObject& object, int weaponLevel) const {
  const std::optional<Source> source = SourceOf(object);
  return source && object.ActiveInHierarchy() && Yield(*source, weaponLevel).has_value();
}

std::vector<Demand> Sight::Demands() const {
  std::vector<Demand> found;
  const auto ask = [&found](engine::SceneObject& zone, game::PieceType kind, const engine::Ref<engine::TextLabel>& count,
                            int weapon = 0) {
    // A count that is hidden or reads 0 asks for nothing and adds no demand.
    const int missing = FirstNumber(Shown(count));
    if (missing > 0) found.push_back({&zone, kind, missing, weapon});
  };
  for (const auto& ref : zones_) {
    engine::SceneObject* zone = ref.Get();
    if (zone == nullptr || !zone->ActiveInHierarchy()) continue;
    // The three tests are independent, so an object with more than one of these components can add
    // a demand for each.
    if (const auto* selling = zone->GetComponent<game::SellingZone>(); selling != nullptr && Shows(selling->SellingUI)) {
      ask(*zone, selling->unlockPieceType, selling->OpenCntText);
    }
    if (const auto* bridge = zone->GetComponent<game::BridgeBuilderZone>(); bridge != nullptr && Shows(bridge->bridgeZoneUI)) {
      ask(*zone, bridge->requiredType, bridge->countText);
    }
    if (const auto* altar = zone->GetComponent<game::WeaponJedanTrigger>(); altar != nullptr && Shows(altar->JedanUI)) {
      // An altar's piece type is fixed to ore, while the other two zones name their own. Its
      // weaponNum goes along as the weapon.
      ask(*zone, game::PieceType::Ore, altar->gemCountText, altar->weaponNum);
    }
  }
  return found;
}

// Keeps the active surveyed objects that have a Zone component the predicate accepts, in the order
// Survey met them.
template <class Zone, class Open>
std::vector<engine::SceneObject*> Sight::ZonesWith(const Open& open) const {
  std::vector<engine::SceneObject*> found;
  for (const auto& ref : zones_) {
    engine::SceneObject* object = ref.Get();
    const Zone* zone = object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<Zone>() : nullptr;
    if (zone != nullptr && open(*zone)) found.push_back(object);
  }
  return found;
}

std::vector<engine::SceneObject*> Sight::SellingZones() const {
  // Its sign asks for a price until the zone opens.
  return ZonesWith<game::SellingZone>([](const game::SellingZone& zone) { return !Shows(zone.SellingUI); });
}

std::vector<engine::SceneObject*> Sight::UpgradeZones() const {
  return ZonesWith<game::UpgradeZone>([](const game::UpgradeZone&) { return true; });
}

std::vector<engine::Vector3> Sight::Pickups() const {
  std::vector<engine::Vector3> found;
  for (const auto& ref : pickups_) {
    const engine::SceneObject* object = ref.Get();
    // The position is read on each call, so a pickup that has moved since the Survey is reported
    // where it is now.
    if (object != nullptr && StillThere(*object)) found.push_back(object->GetTransform().Position());
  }
  return found;
}

}  // namespace runner
