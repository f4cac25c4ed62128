/*
 * Times the physics engine on fields of 10,000 static triggers at three levels: whole engine
 * frames, single sphere overlap queries, and the broadphase on its own. One scene has thrown
 * pieces and circling sweepers, the other has tufts or their blades turning under a walking
 * trigger. For the broadphase, the moving bounds of the first scene are recorded once and
 * replayed, so whatever is compared gets the same boxes. Scenes are built and warmed up before the
 * timed loops begin.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "HeapCount.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#ifdef GLEANER_BENCH_REFERENCE_PHYSICS
#include <btBulletCollisionCommon.h>
#endif

namespace {

using engine::Aabb;
using engine::Vector3;

constexpr int kFieldSide = 100;  // 100 x 100 trigger volumes
// Spots lie at 0, 2, 4 up to 198 along both axes.
constexpr float kSpacing = 2.0f;
constexpr int kPieces = 500;
constexpr int kSweepers = 20;
constexpr float kFrameTime = 1.0f / 30.0f;

// Makes an object at every spot of the field's grid, at the given height.
template <class Make>
void ForEachFieldSpot(float height, const Make& make) {
  // With x as the outer loop, spot n lies in column n / 100 and row n % 100, the same order
  // PatchBounds uses.
  for (int x = 0; x < kFieldSide; ++x) {
    for (int z = 0; z < kFieldSide; ++z) {
      make(Vector3(static_cast<float>(x) * kSpacing, height, static_cast<float>(z) * kSpacing));
    }
  }
}

// A field of 10,000 static trigger volumes, 500 thrown pieces that fall,
// bounce and (when rethrown) are thrown again as soon as they settle, and
// kinematic triggers sweeping circles over it.
class Field {
 public:
  // The field draws from its own generator with a fixed seed, so pieces start in the same places
  // and get the same throws in each run.
  explicit Field(bool rethrow = true) : random_(11), rethrow_(rethrow) {
    engine_.GetLog().SetEchoToStandardError(false);
    engine::Scene& scene = engine_.GetScene();
    ForEachFieldSpot(0.5f, [&scene](const Vector3& spot) {
      engine::SceneObject& patch = scene.CreateObject("Patch");
      patch.GetTransform().SetPosition(spot);
      auto& box = patch.AddComponent<engine::BoxCollider>();
      // 1.5 wide at a spacing of 2 leaves gaps of 0.5 between patches. Centred at height 0.5, each
      // box reaches from y = 0 to y = 1.
      box.SetSize({1.5f, 1, 1.5f});
      box.SetTrigger(true);
    });
    for (int i = 0; i < kPieces; ++i) {
      engine::SceneObject& piece = scene.CreateObject("Piece");
      // Braces evaluate from left to right, so the three random draws keep a fixed order: x,
      // height, z.
      piece.GetTransform().SetPosition({Coordinate(), random_.Range(0.5f, 4.0f), Coordinate()});
      // Half the pieces are boxes and half spheres, with the box side equal to the sphere's
      // diameter of 0.3.
      if (i % 2 == 0) {
        piece.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
      } else {
        piece.AddComponent<engine::SphereCollider>().SetRadius(0.15f);
      }
      pieces_.push_back(&piece.AddComponent<engine::RigidBody>());
      Throw(*pieces_.back());
    }
    for (int i = 0; i < kSweepers; ++i) {
      engine::SceneObject& sweeper = scene.CreateObject("Sweeper");
      sweeper.AddComponent<engine::SphereCollider>().SetTrigger(true);
      sweeper.AddComponent<engine::RigidBody>().SetKinematic(true);
      sweepers_.push_back(&sweeper);
    }
  }

  void Frame() {
    // Moves the sweepers and throws settled pieces again before the engine's frame, so that this
    // frame already works with both.
    ++frame_;
    for (int i = 0; i < kSweepers; ++i) {
      const float angle = 0.05f * static_cast<float>(frame_) + static_cast<float>(i);
      // The centres lie 10 apart, from x = 5 to x = 195, on the field's middle line. With a radius
      // of 4 the paths of two neighbours keep 2 units between them, and starting angles that
      // differ by i keep the sweepers out of step.
      const Vector3 center(10.0f * static_cast<float>(i) + 5.0f, 0.8f, 100.0f);
      sweepers_[static_cast<std::size_t>(i)]->GetTransform().SetPosition(
          center + Vector3(engine::Cos(angle), 0, engine::Sin(angle)) * 4.0f);
    }
    for (engine::RigidBody* piece : pieces_) {
      // With rethrow_ off, a piece that has fallen asleep is left alone, which is how the settled
      // field comes about.
      if (rethrow_ && piece->IsSleeping()) Throw(*piece);
    }
    engine_.RunFrame(kFrameTime);
  }

  engine::Engine& GetEngine() { return engine_; }
  engine::Random& GetRandom() { return random_; }
  // Bounds of everything that moves: the pieces, then the sweepers.
  void MovingBounds(std::vector<Aabb>& bounds) const {
    // The order matters to the replay: a position in the list has to mean the same body in each
    // recorded frame, so pieces and sweepers are always added in the order they were made.
    bounds.clear();
    for (const engine::RigidBody* piece : pieces_) {
      bounds.push_back(piece->Object().GetComponent<engine::Collider>()->WorldBounds());
    }
    for (const engine::SceneObject* sweeper : sweepers_) {
      bounds.push_back(sweeper->GetComponent<engine::Collider>()->WorldBounds());
    }
  }
  static Aabb PatchBounds(int index) {
    // Gives the bounds of a patch from its number, without a scene: index 205 is column 2, row 5,
    // so its centre is at x = 4, z = 10. The half sizes below must be kept in line with the box
    // size set in the constructor.
    const Vector3 center(static_cast<float>(index / kFieldSide) * kSpacing, 0.5f,
                         static_cast<float>(index % kFieldSide) * kSpacing);
    return Aabb{center - Vector3(0.75f, 0.5f, 0.75f), center + Vector3(0.75f, 0.5f, 0.75f)};
  }
  float Coordinate() { return random_.Range(0.0f, kSpacing * kFieldSide); }

 private:
  void Throw(engine::RigidBody& piece) {
    // Each draw goes into a variable of its own, which fixes the order x, up, z, spin. Changing
    // that order changes all later throws, since they share one generator. The upward part is
    // never below 2, so a resting piece is pushed off the ground.
    const float x = random_.Range(-2.0f, 2.0f);
    const float up = random_.Range(2.0f, 5.0f);
    const float z = random_.Range(-2.0f, 2.0f);
    piece.AddImpulse({x, up, z});
    const float spin = random_.Range(-0.02f, 0.02f);
    piece.AddTorqueImpulse({spin, 0.01f, -spin});
  }

  engine::Engine engine_;
  engine::Random random_;
  std::vector<engine::RigidBody*> pieces_;
  std::vector<engine::SceneObject*> sweepers_;
  bool rethrow_;
  int frame_ = 0;
};

void BM_FieldFrame(benchmark::State& state) {
  // 30 frames, one second of game time, run untimed so that the pieces are spread between falling,
  // bouncing and resting when timing starts.
  Field field;
  for (int i = 0; i < 30; ++i) field.Frame();
  for (auto _ : state) field.Frame();
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

// The same field once the pieces have come to rest: only the sweepers move.
void BM_SettledFieldFrame(benchmark::State& state) {
  // Without rethrowing, 300 frames give the pieces 10 seconds of game time to come to rest before
  // the timing starts.
  Field field(false);
  for (int i = 0; i < 300; ++i) field.Frame();
  for (auto _ : state) field.Frame();
}
BENCHMARK(BM_SettledFieldFrame)->Unit(benchmark::kMicrosecond);

// No frame runs inside the loop, so the scene stays as the warm-up left it. Each iteration draws a
// new centre, which spreads the queries over the field; the two draws are part of the time
// measured.
void BM_OverlapSphere(benchmark::State& state) {
  Field field;
  for (int i = 0; i < 30; ++i) field.Frame();
  // Lives outside the loop so that its memory can be reused from one query to the next.
  std::vector<engine::Collider*> found;
  for (auto _ : state) {
    const Vector3 center(field.Coordinate(), 0.5f, field.Coordinate());
    field.GetEngine().GetPhysics().OverlapSphere(center, 1.5f, engine::kAllLayers, found);
    // Keeps the optimiser from dropping a query whose result is otherwise unread.
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_OverlapSphere);

// A field of 10,000 static tufts, each a trigger with a collider-less blade
// child, and a kinematic trigger walking across it. Every frame either the
// tufts themselves or their blades turn.
class TurningField {
 public:
  enum class Turned { TuftBoxes, TuftCapsules, Blades };

  explicit TurningField(Turned turned) : turned_(turned) {
    engine_.GetLog().SetEchoToStandardError(false);
    engine::Scene& scene = engine_.GetScene();
    ForEachFieldSpot(0, [&](const Vector3& spot) {
      engine::SceneObject& tuft = scene.CreateObject("Tuft");
      tuft.GetTransform().SetPosition(spot);
      AddTrigger(tuft);
      // The child is made in each mode, so the scenes have the same number of objects and only the
      // transform picked below differs.
      engine::SceneObject& blades = scene.CreateObject("Blades", &tuft);
      turning_.push_back(turned == Turned::Blades ? &blades.GetTransform() : &tuft.GetTransform());
    });
    walker_ = &scene.CreateObject("Walker");
    walker_->AddComponent<engine::SphereCollider>().SetTrigger(true);
    walker_->AddComponent<engine::RigidBody>().SetKinematic(true);
  }

  void Frame() {
    ++frame_;
    const float time = static_cast<float>(frame_) * kFrameTime;
    // Tufts sway about their own upright axis; blades bend sideways.
    const Vector3 axis = turned_ == Turned::Blades ? Vector3::Forward() : Vector3::Up();
    // Works out the rotation from the time rather than adding to the last one, so no error builds
    // up; the angle swings between -10 and 10. All the turning transforms get the same rotation.
    const engine::Quaternion sway = engine::Quaternion::AngleAxis(10.0f * engine::Sin(3.0f * time), axis);
    for (engine::Transform* transform : turning_) transform->SetLocalRotation(sway);
    // Wraps at the field's side of 200, so that the walker stays over the field however many
    // iterations are run. At time 60 the distance is 240 and the walker is at 40.
    const float along = std::fmod(time * 4.0f, kSpacing * kFieldSide);
    walker_->GetTransform().SetPosition({along, 0.5f, along});
    engine_.RunFrame(kFrameTime);
  }

 private:
  // Box and capsule are both 0.8 wide and centred at height 0.5, so the modes differ in shape and
  // not in the ground they cover. The blades mode takes the capsule too. turned_ has to be set
  // before this is called, as the constructor's initialiser list does.
  void AddTrigger(engine::SceneObject& tuft) const {
    if (turned_ == Turned::TuftBoxes) {
      auto& box = tuft.AddComponent<engine::BoxCollider>();
      box.SetSize({0.8f, 1, 0.8f});
      box.SetCenter({0, 0.5f, 0});
      box.SetTrigger(true);
      return;
    }
    auto& capsule = tuft.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1);
    capsule.SetCenter({0, 0.5f, 0});
    capsule.SetTrigger(true);
  }

  engine::Engine engine_;
  Turned turned_;
  std::vector<engine::Transform*> turning_;
  engine::SceneObject* walker_ = nullptr;
  int frame_ = 0;
};

void TurningFieldFrames(benchmark::State& state, TurningField::Turned turned) {
  // The three benchmarks below share this body, so that they differ only in what turns. The
  // allocation count begins after the 30 warm-up frames and thus covers just the timed ones.
  TurningField field(turned);
  for (int i = 0; i < 30; ++i) field.Frame();
  const bench::AllocationCount allocations;
  for (auto _ : state) field.Frame();
  allocations.Report(state);
}

// Boxes turned about their upright axis change their bounds: searched again.
void BM_TurningTuftBoxes(benchmark::State& state) { TurningFieldFrames(state, TurningField::Turned::TuftBoxes); }
BENCHMARK(BM_TurningTuftBoxes)->Unit(benchmark::kMicrosecond);

// Upright capsules turned about their own axis keep their shape.
void BM_TurningTuftCapsules(benchmark::State& state) { TurningFieldFrames(state, TurningField::Turned::TuftCapsules); }
BENCHMARK(BM_TurningTuftCapsules)->Unit(benchmark::kMicrosecond);

// Only the collider-less blades under still tufts turn.
void BM_TurningBlades(benchmark::State& state) { TurningFieldFrames(state, TurningField::Turned::Blades); }
BENCHMARK(BM_TurningBlades)->Unit(benchmark::kMicrosecond);

// The moving bounds of a stretch of frames of the field, replayed through
// each broadphase alone: moving proxies updated, pairs found.
struct Recording {
  static constexpr int kFrames = 60;
  std::vector<std::vector<Aabb>> frames;
};

// Built on the first call and shared afterwards. The benchmarks call it ahead of their timed
// loops, so simulating the field is never part of their time.
const Recording& Recorded() {
  static const Recording recording = [] {
    Recording made;
    Field field;
    for (int i = 0; i < 30; ++i) field.Frame();
    for (int i = 0; i < Recording::kFrames; ++i) {
      field.Frame();
      // Adds an empty list and fills it in place; each one ends up with 500 pieces and 20
      // sweepers.
      made.frames.emplace_back();
      field.MovingBounds(made.frames.back());
    }
    return made;
  }();
  return recording;
}

// Also the first id of a moving body: ids 0 to 9,999 are patches and moving body i has the id
// 10,000 + i.
constexpr int kStatics = kFieldSide * kFieldSide;

void BM_GridPairs(benchmark::State& state) {
  const Recording& recording = Recorded();
  engine::BroadphaseGrid grid;
  for (int id = 0; id < kStatics; ++id) grid.Insert(id, Field::PatchBounds(id));
  const std::vector<Aabb>& first = recording.frames.front();
  for (std::size_t i = 0; i < first.size(); ++i) grid.Insert(kStatics + static_cast<int>(i), first[i]);
  std::size_t frame = 0;
  std::int64_t pairs = 0;
  for (auto _ : state) {
    // Starts again at the first frame after the last, so the loop can run longer than the
    // recording. At that point the bodies jump back instead of moving on.
    const std::vector<Aabb>& bounds = recording.frames[frame++ % recording.frames.size()];
    // All moves are made before the first query, so that each query sees the other bodies where
    // they are in this same frame.
    for (std::size_t i = 0; i < bounds.size(); ++i) grid.Move(kStatics + static_cast<int>(i), bounds[i]);
    pairs = 0;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
      const int self = kStatics + static_cast<int>(i);
      // Counts each pair once. A patch always counts, as patches make no queries themselves; of
      // two moving bodies only the lower id counts the pair, so 10,003 and 10,007 meet once, in
      // the query of 10,003. A body that finds itself isn't counted.
      grid.Query(bounds[i], [&](int other) { pairs += other < kStatics || other > self ? 1 : 0; });
    }
    benchmark::DoNotOptimize(pairs);
  }
  // The sum is reset in each iteration, so this is the number of pairs in the last replayed frame.
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_GridPairs)->Unit(benchmark::kMicrosecond);

#ifdef GLEANER_BENCH_REFERENCE_PHYSICS
btVector3 ToReference(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

void BM_ReferenceDbvtPairs(benchmark::State& state) {
  const Recording& recording = Recorded();
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  for (int id = 0; id < kStatics; ++id) {
    const Aabb bounds = Field::PatchBounds(id);
    // The mask leaves static proxies out of each other's pairs, in line with the grid benchmark,
    // where patches are never queried.
    broadphase.createProxy(ToReference(bounds.min), ToReference(bounds.max), BOX_SHAPE_PROXYTYPE, nullptr,
                           btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher);
  }
  // Proxy i belongs to entry i of each recorded frame, which holds because MovingBounds keeps its
  // order.
  std::vector<btBroadphaseProxy*> moving;
  for (const Aabb& bounds : recording.frames.front()) {
    moving.push_back(broadphase.createProxy(ToReference(bounds.min), ToReference(bounds.max), BOX_SHAPE_PROXYTYPE,
                                            nullptr, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter,
                                            &dispatcher));
  }
  // Lets the still proxies settle into the fixed set, as they would in a game.
  for (int i = 0; i < 4; ++i) broadphase.calculateOverlappingPairs(&dispatcher);
  std::size_t frame = 0;
  for (auto _ : state) {
    const std::vector<Aabb>& bounds = recording.frames[frame++ % recording.frames.size()];
    for (std::size_t i = 0; i < bounds.size(); ++i) {
      broadphase.setAabb(moving[i], ToReference(bounds[i].min), ToReference(bounds[i].max), &dispatcher);
    }
    // Runs once per frame, after all the boxes have been set, in the same order of work as the
    // grid benchmark.
    broadphase.calculateOverlappingPairs(&dispatcher);
  }
  // Read after the loop, so it gives the pairs held in the cache after the last replayed frame.
  state.counters["pairs"] = static_cast<double>(broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}
BENCHMARK(BM_ReferenceDbvtPairs)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
