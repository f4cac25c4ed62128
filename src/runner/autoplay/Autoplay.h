#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "runner/Controls.h"
#include "runner/FrameInput.h"
#include "runner/autoplay/NavGrid.h"
#include "runner/autoplay/Sight.h"

namespace engine {
class Engine;
}

namespace runner {

// A bot that plays a stage as a person would: it moves the joystick and
// clicks the interface's buttons, and decides from what the screen shows
// (the arrow, the counters, the signs over zones, the harvestables about).
// It pays what a sign asks for once it holds enough, sells a full bag,
// shops when it has the gold, gathers what is missing, and otherwise follows
// the arrow. Done once the result popup has been up a little while.
class Autoplay final : public FrameInput {
 public:
  Autoplay(engine::Engine& engine, std::uint64_t seed);

  void BeforeFrame(float deltaTime) override;
  bool Finished() const override { return finished_; }

 private:
  enum class Errand { Gather, Pay, Sell, Shop, Follow, Roam };

  struct Goal {
    Goal(Errand errand, const engine::Vector3& point, engine::Ref<engine::SceneObject> target = {},
         game::PieceType kind = game::PieceType::Block)
        : errand(errand), point(point), target(target), kind(kind) {}

    Errand errand;
    engine::Vector3 point;
    engine::Ref<engine::SceneObject> target;  // the zone to visit or the harvestable to work
    game::PieceType kind;                     // what a harvestable gives
    bool operator==(const Goal& other) const {
      return errand == other.errand && target == other.target && (target || engine::Vector3::Distance(point, other.point) < 0.5f);
    }
  };

  // A zone visit: walk in, stand while something changes, walk out.
  enum class Visit { Approach, Dwell, Leave };

  static bool VisitsZone(Errand errand);
  void OnStage();
  void SurveyGround(const engine::SceneObject& player);
  // Chooses what to do now and keeps to an errand under way.
  void Think(double now);
  // The first of: pay, sell, shop, gather for a sign, follow the arrow, take
  // a pickup, gather anything, sell the rest, stand.
  Goal Choose(const Counters& counters, double now) const;
  // The signs worth answering now: reachable, and of altars only the next.
  std::vector<Demand> Wanted(const Counters& counters, double now) const;
  std::optional<Goal> PayGoal(const Counters& counters, double now) const;
  // The nearest moneybag, chest or buff within that distance (and sight).
  std::optional<Goal> PickupGoal(float within) const;
  std::optional<Goal> GatherGoal(const std::vector<game::PieceType>& kinds, const Counters& counters,
                                 double now) const;
  // The nearest of the zones that can be reached.
  std::optional<Goal> ZoneGoal(Errand errand, const std::vector<engine::SceneObject*>& zones, double now) const;
  // Walking in or out of a zone: gives the visit up once it stops getting
  // anywhere, so a zone that cannot be reached holds nothing up.
  bool VisitStalled(float distance, double now);
  bool WorthShopping(const Counters& counters) const;
  void Adopt(const Goal& goal, double now);
  void Work(double now);
  void WorkZone(double now);
  void WorkHarvest(double now);
  void Shop(const PopupSight& popups, double now);
  void Steer(const engine::Vector3& to, double now);
  void Stand() { axes_ = {}; }
  void CheckStuck(double now);
  bool Reachable(const engine::Vector3& point) const;
  engine::Vector3 Position() const;
  std::uint64_t NextRandom();
  bool IsIgnored(const engine::SceneObject* object, double now) const;
  void Ignore(engine::SceneObject* object, double now);

  engine::Engine& engine_;
  Sight sight_;
  NavGrid grid_;
  Joysticks sticks_;
  engine::Ref<engine::SceneObject> player_;
  std::uint64_t random_;
  engine::Vector2 axes_;
  bool finished_ = false;
  std::optional<double> endSeenAt_;

  std::optional<Goal> goal_;
  double goalSince_ = 0;
  double nextThink_ = 0;
  double nextGrid_ = 0;
  Visit visit_ = Visit::Approach;
  double settledSince_ = 0;  // since what the counters show last changed, in a dwell
  std::uint64_t shownSum_ = 0;
  engine::Vector3 cameFrom_;
  float closest_ = 0;        // to where the visit's leg leads, so far
  double closerSince_ = 0;   // since it last came closer

  std::vector<engine::Vector3> path_;
  std::size_t pathStep_ = 0;
  engine::Vector3 pathGoal_;
  double nextPath_ = 0;

  engine::Vector3 lastPlace_;
  double lastPlaceAt_ = 0;
  double sidestepUntil_ = 0;
  engine::Vector2 sidestep_;

  double nextClick_ = 0;
  int shopGold_ = -1;  // gold at the last shopping, so the next waits for more
  int cheapest_ = 0;   // the lowest price the popup showed, 0 before it was seen
  std::optional<int> bagPrice_;  // the next bag level's, as last seen
  struct Ignored {
    engine::Ref<engine::SceneObject> object;
    double until = 0;
  };
  std::vector<Ignored> ignored_;
};

}  // namespace runner
