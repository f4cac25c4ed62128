#include "runner/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Button.h"

namespace runner {

namespace {

constexpr double kThinkEvery = 0.25;
constexpr double kGridEvery = 5.0;   // locks go and blocks break
constexpr double kPathEvery = 1.0;
constexpr double kStuckCheckEvery = 1.0;
constexpr float kStuckDistance = 0.25f;
constexpr double kSidestep = 0.6;
constexpr float kWaypointReached = 0.35f;
constexpr float kAtZone = 0.7f;          // close enough to a zone's centre to be inside it
constexpr float kOutOfZone = 4.0f;       // far enough to be out of it again
constexpr float kAtHarvestable = 1.0f;   // well inside the attack's reach
constexpr float kAtCheckpoint = 0.8f;
constexpr double kSettled = 1.2;         // nothing changed this long: the zone is done with us
constexpr double kPopupWait = 2.0;
constexpr double kClickEvery = 0.3;
constexpr double kHarvestPatience = 5.0;
constexpr float kCrowdedSpot = 2.5f;     // a little beyond the attack's reach
constexpr double kIgnoreFor = 20.0;
constexpr double kEndLinger = 3.0;       // the result popup's stars pop in meanwhile
constexpr float kPickupSight = 15.0f;    // a moneybag this close is worth the detour
constexpr double kVisitPatience = 15.0;  // no nearer (leaving: no farther) this long, a visit is given up

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

int HeldOf(const Counters& counters, game::PieceType kind) {
  switch (kind) {
    case game::PieceType::Block: return counters.leaves;
    case game::PieceType::Wood: return counters.wood;
    case game::PieceType::Ore: return counters.ore;
  }
  return 0;
}

// Changes whenever a zone takes, pays or sells something. Only compared, so
// it wraps (unsigned) rather than overflows when the counters show a lot.
std::uint64_t Signature(const Counters& counters) {
  const auto term = [](int count, std::uint64_t weight) { return static_cast<std::uint64_t>(count) * weight; };
  return term(counters.gold, 7) + term(counters.bagCount, 131) + term(counters.ore, 1031) + term(counters.leaves, 3) +
         term(counters.wood, 5);
}

}  // namespace

Autoplay::Autoplay(engine::Engine& engine, std::uint64_t seed)
    : engine_(engine), sight_(engine), random_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

std::uint64_t Autoplay::NextRandom() {
  // splitmix64: the same numbers on every platform.
  std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

engine::Vector3 Autoplay::Position() const {
  const engine::SceneObject* player = player_.Get();
  return player != nullptr ? player->GetTransform().Position() : engine::Vector3{};
}

void Autoplay::OnStage() {
  sight_.Survey();
  sticks_ = FindJoysticks(engine_);
  goal_.reset();
  ignored_.clear();
  path_.clear();
  nextGrid_ = 0;
  shopGold_ = -1;
  cheapest_ = 0;
  bagPrice_.reset();
  endSeenAt_.reset();
}

void Autoplay::BeforeFrame(float deltaTime) {
  const double now = engine_.GetTime().Now() + deltaTime;
  engine::SceneObject* player = sight_.Player();
  if (player != player_.Get()) {
    player_ = player;
    OnStage();
  }
  Stand();
  if (player == nullptr) {
    HoldJoysticks(sticks_, axes_);
    return;
  }
  const PopupSight popups = sight_.ReadPopups();
  if (popups.resultShown) {
    if (!endSeenAt_) endSeenAt_ = now;
    finished_ = now - *endSeenAt_ >= kEndLinger;
    HoldJoysticks(sticks_, axes_);
    return;
  }
  if (popups.upgradeOpen) Shop(popups, now);
  if (now >= nextGrid_) {
    SurveyGround(*player);
    nextGrid_ = now + kGridEvery;
  }
  if (now >= nextThink_ || !goal_) {
    Think(now);
    nextThink_ = now + kThinkEvery;
  }
  Work(now);
  CheckStuck(now);
  HoldJoysticks(sticks_, axes_);
}

void Autoplay::SurveyGround(const engine::SceneObject& player) {
  NavGrid::Walker walker;
  walker.self = &player;
  if (const auto* mover = player.GetComponent<engine::CharacterMover>()) {
    walker.radius = mover->Radius();
    walker.height = mover->Height();
    walker.collisionMask = mover->collisionMask;
  }
  grid_.Build(engine_.GetScene(), walker);
}

void Autoplay::Think(double now) {
  // A zone is left the way a visit goes: in, a pause, out.
  if (goal_ && VisitsZone(goal_->errand) && visit_ != Visit::Approach) return;
  const Goal wanted = Choose(sight_.ReadCounters(), now);
  // Keep working the same harvestable or errand rather than flit between
  // near neighbours.
  const bool sameErrand = goal_ && goal_->errand == wanted.errand;
  if (sameErrand && (wanted.errand == Errand::Gather ? goal_->kind == wanted.kind : *goal_ == wanted)) return;
  Adopt(wanted, now);
}

Autoplay::Goal Autoplay::Choose(const Counters& counters, double now) const {
  std::optional<Goal> wanted = PayGoal(counters, now);
  if (!wanted && counters.BagFull()) wanted = ZoneGoal(Errand::Sell, sight_.SellingZones(), now);
  if (!wanted && WorthShopping(counters)) wanted = ZoneGoal(Errand::Shop, sight_.UpgradeZones(), now);
  // What the signs still ask for, in the stage's order, so the bot keeps to
  // one errand instead of turning to whichever sign is nearer.
  for (const Demand& demand : Wanted(counters, now)) {
    if (wanted) break;
    wanted = GatherGoal({demand.kind}, counters, now);
  }
  if (!wanted) {
    const ArrowSight arrow = sight_.ReadArrow();
    if (arrow.kind == ArrowKind::Checkpoint && Reachable(arrow.destination)) {
      // A moneybag or a buff nearer than where the arrow leads is worth the
      // step aside.
      wanted = PickupGoal(FlatDistance(Position(), arrow.destination));
      if (!wanted) wanted = Goal{Errand::Follow, arrow.destination, {}};
    } else if (arrow.kind == ArrowKind::Upgrade) {
      wanted = ZoneGoal(Errand::Shop, sight_.UpgradeZones(), now);
    }
  }
  if (!wanted) wanted = PickupGoal(kPickupSight);
  if (!wanted) wanted = GatherGoal({game::PieceType::Block, game::PieceType::Wood}, counters, now);
  // Nothing left to cut: what the bag holds is still worth its gold.
  if (!wanted && counters.bagCount > 0) wanted = ZoneGoal(Errand::Sell, sight_.SellingZones(), now);
  return wanted ? *wanted : Goal{Errand::Roam, Position(), {}};
}

std::optional<Autoplay::Goal> Autoplay::PayGoal(const Counters& counters, double now) const {
  const bool bagFull = counters.BagFull();
  std::optional<Goal> best;
  float bestDistance = 0;
  for (const Demand& demand : Wanted(counters, now)) {
    const engine::Vector3 at = demand.zone->GetTransform().Position();
    const int held = HeldOf(counters, demand.kind);
    const bool enough = held >= demand.missing;
    // A full bag pays what it holds of the kind, unless selling it buys a
    // bigger bag. Ore takes no room, so it always waits for all.
    const bool biggerBagWithinReach = bagPrice_ && counters.gold + counters.bagCount >= *bagPrice_;
    const bool partly = held > 0 && demand.kind != game::PieceType::Ore && bagFull && !biggerBagWithinReach;
    if (!enough && !partly) continue;
    const float distance = FlatDistance(Position(), at);
    if (!best || distance < bestDistance) {
      best = Goal{Errand::Pay, at, demand.zone};
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<Demand> Autoplay::Wanted(const Counters& counters, double now) const {
  std::vector<Demand> wanted;
  const std::vector<Demand> demands = sight_.Demands();
  int nextWeapon = 0;  // the lowest altar above the weapon held: the one to pay first
  for (const Demand& demand : demands) {
    if (demand.weapon > counters.weaponLevel && (nextWeapon == 0 || demand.weapon < nextWeapon)) nextWeapon = demand.weapon;
  }
  for (const Demand& demand : demands) {
    // An altar gives its own weapon: one at or below the weapon held, or
    // beyond the next, would be a step back.
    if (demand.weapon != 0 && demand.weapon != nextWeapon) continue;
    if (IsIgnored(demand.zone, now) || !Reachable(demand.zone->GetTransform().Position())) continue;
    wanted.push_back(demand);
  }
  return wanted;
}

std::optional<Autoplay::Goal> Autoplay::PickupGoal(float within) const {
  std::optional<Goal> best;
  for (const engine::Vector3& at : sight_.Pickups()) {
    const float distance = FlatDistance(Position(), at);
    if (distance > std::min(within, kPickupSight) || !Reachable(at)) continue;
    if (!best || distance < FlatDistance(Position(), best->point)) best = Goal{Errand::Follow, at, {}};
  }
  return best;
}

std::optional<Autoplay::Goal> Autoplay::GatherGoal(const std::vector<game::PieceType>& kinds, const Counters& counters,
                                                   double now) const {
  const engine::Vector3 from = Position();
  std::optional<Goal> best;
  float bestDistance = 0;
  for (const Harvestable& harvestable : sight_.Harvestables(counters.weaponLevel)) {
    if (std::find(kinds.begin(), kinds.end(), harvestable.kind) == kinds.end()) continue;
    const engine::Vector3 at = harvestable.object->GetTransform().Position();
    const float distance = FlatDistance(from, at);
    if (best && distance >= bestDistance) continue;
    if (IsIgnored(harvestable.object, now) || !Reachable(at)) continue;
    best = Goal{Errand::Gather, at, harvestable.object, harvestable.kind};
    bestDistance = distance;
  }
  return best;
}

std::optional<Autoplay::Goal> Autoplay::ZoneGoal(Errand errand, const std::vector<engine::SceneObject*>& zones,
                                                 double now) const {
  std::optional<Goal> nearest;
  for (engine::SceneObject* zone : zones) {
    const engine::Vector3 at = zone->GetTransform().Position();
    if (IsIgnored(zone, now) || !Reachable(at)) continue;
    if (!nearest || FlatDistance(Position(), at) < FlatDistance(Position(), nearest->point)) {
      nearest = Goal{errand, at, zone};
    }
  }
  return nearest;
}

bool Autoplay::WorthShopping(const Counters& counters) const {
  if (counters.gold <= shopGold_) return false;  // nothing new to spend since the last look
  return cheapest_ == 0 ? counters.gold > 0 : counters.gold >= cheapest_;
}

bool Autoplay::VisitStalled(float distance, double now) {
  constexpr float kProgress = 0.5f;
  if (distance < closest_ - kProgress) {
    closest_ = distance;
    closerSince_ = now;
  }
  return now - closerSince_ > kVisitPatience;
}

bool Autoplay::VisitsZone(Errand errand) {
  return errand == Errand::Pay || errand == Errand::Sell || errand == Errand::Shop;
}

void Autoplay::Adopt(const Goal& goal, double now) {
  goal_ = goal;
  goalSince_ = now;
  visit_ = Visit::Approach;
  cameFrom_ = Position();
  closest_ = FlatDistance(Position(), goal.point);
  closerSince_ = now;
  path_.clear();
}

void Autoplay::Work(double now) {
  if (!goal_) return;
  switch (goal_->errand) {
    case Errand::Gather: WorkHarvest(now); break;
    case Errand::Pay:
    case Errand::Sell:
    case Errand::Shop: WorkZone(now); break;
    case Errand::Follow:
      if (FlatDistance(Position(), goal_->point) < kAtCheckpoint) {
        goal_.reset();
      } else {
        Steer(goal_->point, now);
      }
      break;
    case Errand::Roam: goal_.reset(); break;
  }
}

void Autoplay::WorkHarvest(double now) {
  engine::SceneObject* target = goal_->target.Get();
  if (target == nullptr || !sight_.StillYields(*target, sight_.ReadCounters().weaponLevel)) {
    goal_.reset();
    return;
  }
  if (now - goalSince_ > kHarvestPatience) {
    // Something here keeps the swings from it (a rock at the head of the
    // attack's list takes them all): leave this spot for a while.
    const Counters counters = sight_.ReadCounters();
    for (const Harvestable& near : sight_.Harvestables(counters.weaponLevel)) {
      if (FlatDistance(near.object->GetTransform().Position(), Position()) < kCrowdedSpot) Ignore(near.object, now);
    }
    goal_.reset();
    return;
  }
  const engine::Vector3 at = target->GetTransform().Position();
  if (FlatDistance(Position(), at) > kAtHarvestable) Steer(at, now);
}

void Autoplay::WorkZone(double now) {
  const Counters counters = sight_.ReadCounters();
  switch (visit_) {
    case Visit::Approach: {
      const float distance = FlatDistance(Position(), goal_->point);
      if (VisitStalled(distance, now)) {
        if (engine::SceneObject* zone = goal_->target.Get()) Ignore(zone, now);
        goal_.reset();
        return;
      }
      if (distance > kAtZone) {
        Steer(goal_->point, now);
        return;
      }
      visit_ = Visit::Dwell;
      settledSince_ = now;
      shownSum_ = Signature(counters);
      return;
    }
    case Visit::Dwell: {
      if (Signature(counters) != shownSum_) {
        shownSum_ = Signature(counters);
        settledSince_ = now;
      }
      const PopupSight popups = sight_.ReadPopups();
      const bool shopping = goal_->errand == Errand::Shop;
      const bool done = shopping ? (popups.upgradeOpen ? popups.affordable.empty() && now - settledSince_ >= kClickEvery
                                                       : now - settledSince_ >= kPopupWait)
                                 : now - settledSince_ >= kSettled;
      if (done) {
        visit_ = Visit::Leave;
        closest_ = 0;  // now what counts is getting farther
        closerSince_ = now;
      }
      return;
    }
    case Visit::Leave: {
      engine::Vector3 away = cameFrom_ - goal_->point;
      away.y = 0;
      if (away.Length() < 1) away = {-1, 0, 0};
      const engine::Vector3 exit = goal_->point + away.Normalized() * (kOutOfZone + 0.5f);
      const float fromZone = FlatDistance(Position(), goal_->point);
      if (fromZone < kOutOfZone && !VisitStalled(-fromZone, now)) {
        Steer(exit, now);
        return;
      }
      if (goal_->errand == Errand::Shop) shopGold_ = counters.gold;
      goal_.reset();
      return;
    }
  }
}

void Autoplay::Shop(const PopupSight& popups, double now) {
  bagPrice_ = popups.bagPrice;
  if (!popups.prices.empty()) cheapest_ = *std::min_element(popups.prices.begin(), popups.prices.end());
  else if (cheapest_ == 0) cheapest_ = 1 << 30;  // everything at its top level
  if (now < nextClick_ || popups.affordable.empty()) return;
  popups.affordable.front()->Click();
  nextClick_ = now + kClickEvery;
}

void Autoplay::Steer(const engine::Vector3& to, double now) {
  const engine::Vector3 from = Position();
  if (path_.empty() || FlatDistance(pathGoal_, to) > 0.5f || now >= nextPath_) {
    path_ = grid_.Path(from, to);
    pathStep_ = 0;
    pathGoal_ = to;
    nextPath_ = now + kPathEvery;
  }
  engine::Vector3 next = to;
  if (!path_.empty()) {
    while (pathStep_ + 1 < path_.size() && FlatDistance(from, path_[pathStep_]) < kWaypointReached) ++pathStep_;
    next = path_[pathStep_];
  }
  engine::Vector2 direction{next.x - from.x, next.z - from.z};
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length < 0.05f) return;
  axes_ = {direction.x / length, direction.y / length};
  if (now < sidestepUntil_) axes_ = sidestep_;
}

void Autoplay::CheckStuck(double now) {
  if (now - lastPlaceAt_ < kStuckCheckEvery) return;
  const engine::Vector3 here = Position();
  const bool pushing = axes_.x != 0 || axes_.y != 0;
  if (pushing && now >= sidestepUntil_ && FlatDistance(here, lastPlace_) < kStuckDistance) {
    // Something stands in the way the grid did not know of: step aside.
    const float side = (NextRandom() & 1) != 0 ? 1.0f : -1.0f;
    sidestep_ = {-axes_.y * side, axes_.x * side};
    sidestepUntil_ = now + kSidestep;
    path_.clear();
  }
  lastPlace_ = here;
  lastPlaceAt_ = now;
}

bool Autoplay::Reachable(const engine::Vector3& point) const { return grid_.Connected(Position(), point); }

bool Autoplay::IsIgnored(const engine::SceneObject* object, double now) const {
  return std::any_of(ignored_.begin(), ignored_.end(), [object, now](const Ignored& entry) {
    return entry.object.Get() == object && now < entry.until;
  });
}

void Autoplay::Ignore(engine::SceneObject* object, double now) {
  std::erase_if(ignored_, [now](const Ignored& entry) { return now >= entry.until || !entry.object; });
  ignored_.push_back({object, now + kIgnoreFor});
}

}  // namespace runner
