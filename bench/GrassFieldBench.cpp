/*
 * Measures whole engine frames of a harvesting game on a large grass field. JSON-building
 * functions put a stage together in memory, the stage reader turns it into a plan, and the run
 * object registers a builder for that plan and loads it. Each frame steers the player through the
 * joystick, empties a full bag and runs the engine. The benchmark warms up, gathers the pooled
 * objects and tufts once, then times a fixed number of frames while it counts allocations, objects
 * in flight and tufts cut. Ids, names and paths written in the JSON must agree with the lookups
 * made later.
 */
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeapCount.h"
#include "content/JsonNode.h"
#include "content/StageBuilder.h"
#include "content/StageReader.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/VibrationDevice.h"
#include "engine/input/VirtualJoystick.h"
#include "game/GameManager.h"
#include "runner/ComponentCatalog.h"
#include "world/Grass.h"

namespace {

using content::Json;
using engine::Vector3;

// A stage that is mostly grass: 10,000 tufts in patches of a hundred, each
// a trigger with the Grass behaviour, all swaying in the wind, and the
// player harvesting through it row by row with pieces and fragments in
// flight. Built from code through the stage reader, as a file would be.
constexpr int kPatchesPerSide = 10;
constexpr int kTuftsPerPatchSide = 10;  // 10,000 tufts in all
constexpr float kSpacing = 0.6f;
constexpr float kPatchSide = kSpacing * kTuftsPerPatchSide;
// 0.6 * 10 = 6 for a patch side and 6 * 10 = 60 for the field, so the field covers 0 to 60 along x
// and z.
constexpr float kFieldSide = kPatchSide * kPatchesPerSide;
constexpr float kFrameTime = 1.0f / 30.0f;
// Rows of the player's walk, far enough apart that each cuts its own strip.
constexpr float kRowSpacing = 2.5f;
// How near to a waypoint, measured on the ground plane, the player must come before the next one
// is taken.
constexpr float kReached = 0.5f;

// Devices that keep nothing: the recording ones would allocate for every
// sound and buzz, which is the test harness's cost, not the game's.
class SilentAudio final : public engine::AudioBackend {
 public:
  void StartVoice(const engine::VoiceStart&) override {}
  void SetVoiceVolume(engine::VoiceId, float) override {}
  void SetVoicePitch(engine::VoiceId, float) override {}
  void SeekVoice(engine::VoiceId, float) override {}
  void PauseVoice(engine::VoiceId) override {}
  void ResumeVoice(engine::VoiceId) override {}
  void StopVoice(engine::VoiceId) override {}
  void SetMasterVolume(float) override {}
};

class StillMotor final : public engine::VibrationDevice {
 protected:
  void RunMotor(int) override {}
};

Json Synth(float frequency, float seconds) {
  return {{"synth", {{"waveform", "Square"}, {"frequency", frequency}, {"duration", seconds}}}};
}

// The other builders refer to these assets by name, so a renamed entry has to be renamed there
// too: "piece" and "leaf" in PooledTemplate, "tuft" and "grass" in Tuft, "farmer" in Player,
// "swing" and "cut" in Objects. The controller starts in GettingUp and leaves it by exit time for
// BreathingIdle; Move switches between that and Run, and Attack is entered from any state and
// returns to BreathingIdle by exit time.
Json Assets() {
  return {
      {"meshes",
       {{"ground", {{"primitive", "box"}, {"size", {200, 1, 200}}}},
        {"player", {{"primitive", "capsule"}, {"radius", 0.5}, {"height", 2}}},
        {"tuft", {{"primitive", "box"}, {"size", {0.3, 1, 0.3}}}},
        {"piece", {{"primitive", "box"}, {"size", {0.25, 0.25, 0.25}}}}}},
      {"materials",
       {{"grass", {{"shader", "Standard"}, {"floats", {{"_CutHeight", 1}, {"_Highlight", 0}}}}},
        {"leaf", {{"shader", "Standard"}}},
        {"player", {{"shader", "Standard"}}}}},
      {"sounds", {{"swing", Synth(300, 0.15f)}, {"cut", Synth(900, 0.1f)}}},
      {"controllers",
       {{"farmer",
         {{"parameters", Json::array({{{"name", "Move"}, {"type", "bool"}},
                                      {{"name", "Attack"}, {"type", "trigger"}},
                                      {{"name", "AttackOre"}, {"type", "trigger"}}})},
          {"states", Json::array({{{"name", "GettingUp"},
                                   {"length", 1.0},
                                   {"events", Json::array({{{"time", 1.0}, {"operation", "OnIdle"}}})}},
                                  {{"name", "BreathingIdle"}, {"looping", true}},
                                  {{"name", "Run"}, {"length", 0.6}, {"looping", true}},
                                  {{"name", "Attack"},
                                   {"length", 0.5},
                                   {"events", Json::array({{{"time", 0.4}, {"operation", "Hit"}},
                                                           {{"time", 1.0}, {"operation", "OnAttackEnd"}}})}}})},
          {"transitions",
           Json::array(
               {{{"from", "GettingUp"}, {"to", "BreathingIdle"}, {"hasExitTime", true}, {"exitTime", 1}},
                {{"from", "BreathingIdle"},
                 {"to", "Run"},
                 {"conditions", Json::array({{{"parameter", "Move"}, {"mode", "IsTrue"}}})}},
                {{"from", "Run"},
                 {"to", "BreathingIdle"},
                 {"conditions", Json::array({{{"parameter", "Move"}, {"mode", "IsFalse"}}})}},
                {{"fromAnyState", true}, {"to", "Attack"}, {"conditions", Json::array({{{"parameter", "Attack"}}})}},
                {{"from", "Attack"}, {"to", "BreathingIdle"}, {"hasExitTime", true}, {"exitTime", 1}}})},
          {"defaultState", "GettingUp"}}}}}};
}

// Pieces and fragments share their collider, body and look; the name, id, scale and one behaviour
// are what differ. The id is what the pools and tufts point to with a leading "#", and the name is
// how Collect recognises pooled objects later.
Json PooledTemplate(const char* name, const char* id, float scale, const Json& behaviour) {
  return {{"name", name},
          {"id", id},
          {"scale", {scale, scale, scale}},
          {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.25, 0.25, 0.25}}},
                                      {{"type", "RigidBody"}},
                                      behaviour,
                                      {{"type", "MeshFilter"}, {"mesh", "piece"}},
                                      {{"type", "MeshRenderer"}, {"material", "leaf"}}})}};
}

Json Templates() {
  return Json::array({PooledTemplate("Leaf Piece", "leafPiece", 1, {{"type", "SmallBlock"}, {"pieceType", "Block"}}),
                      PooledTemplate("Fragment", "fragment", 0.4f,
                                     {{"type", "ShrinkAndVanish"}, {"shrinkDuration", 0.6}, {"lifeTime", 0.6}})});
}

// A tuft as a stage author makes one: an upright trigger, its look, the
// grass that two hits cut down, and its sway in the wind: either the tuft
// itself twisting about its upright axis (its trigger turns with it but
// keeps its shape) or the bare "Blades" child under it.
Json Tuft(const std::string& patch, int column, int row, bool twistTufts) {
  // Unique over the whole field, because the Grass below points to its own tuft by this id: column
  // 0, row 9 of patch "tuft-3-7" gives "tuft-3-7-0-9".
  const std::string id = patch + "-" + std::to_string(column) + "-" + std::to_string(row);
  // Local to the patch and symmetric about its centre: column 0 gives 0.5 * 0.6 - 3 = -2.7 and
  // column 9 gives 9.5 * 0.6 - 3 = 2.7.
  const float x = (static_cast<float>(column) + 0.5f) * kSpacing - kPatchSide * 0.5f;
  const float z = (static_cast<float>(row) + 0.5f) * kSpacing - kPatchSide * 0.5f;
  const Json sway = {{"type", "GrassSway"}, {"swayAmount", 8}, {"swaySpeed", 2}};
  Json components = Json::array({{{"type", "CapsuleCollider"},
                                  {"isTrigger", true},
                                  {"radius", 0.15},
                                  {"height", 1},
                                  {"center", {0, 0.5, 0}}},
                                 {{"type", "MeshFilter"}, {"mesh", "tuft"}},
                                 {{"type", "MeshRenderer"}, {"material", "grass"}},
                                 {{"type", "Grass"},
                                  {"Parent", "#" + id},
                                  {"limitLevel", 0},
                                  {"maxHealth", 2},
                                  {"smallBlockPrefab", "#leafPiece"},
                                  {"pieceType", "Block"}}});
  // The child is made in both variants, so they hold the same number of objects and differ only in
  // which one carries the sway.
  Json blades = {{"name", "Blades"}};
  // After the Grass, whose set-up turns the tuft at random first.
  if (twistTufts) {
    components.push_back(sway);
  } else {
    blades["components"] = Json::array({sway});
  }
  return {{"name", "Tuft"},
          {"id", id},
          {"tag", "Grass"},
          {"position", {x, 0, z}},
          {"components", components},
          {"children", Json::array({blades})}};
}

// Centred on its place, so a quarter turn at set-up keeps the field whole.
Json Patch(int patchX, int patchZ, bool twistTufts) {
  const std::string patch = "tuft-" + std::to_string(patchX) + "-" + std::to_string(patchZ);
  Json tufts = Json::array();
  for (int i = 0; i < kTuftsPerPatchSide; ++i) {
    for (int j = 0; j < kTuftsPerPatchSide; ++j) tufts.push_back(Tuft(patch, i, j, twistTufts));
  }
  // Patch 0 is centred at 3 and patch 9 at 57. With the tufts' local range of -2.7 to 2.7 the
  // field's tufts run from 0.3 to 59.7, evenly spaced across patch borders as well.
  return {{"name", "Patch"},
          {"position",
           {(static_cast<float>(patchX) + 0.5f) * kPatchSide, 0, (static_cast<float>(patchZ) + 0.5f) * kPatchSide}},
          {"components", Json::array({{{"type", "Grasses"}}})},
          {"children", tufts}};
}

// Starts 4 units outside the field's near edge at z = 2.5 * 0.5 = 1.25, which is the line of the
// first row in Waypoint, so the walk begins straight along x. The joystick path must match the
// object made under "Canvas", and HarvestRun looks the player up by the name "Player".
Json Player() {
  return {{"name", "Player"},
          {"id", "player"},
          {"tag", "Player"},
          {"position", {-4, 1, kRowSpacing * 0.5f}},
          {"components", Json::array({{{"type", "CharacterMover"}, {"radius", 0.5}, {"height", 2}},
                                      {{"type", "Animator"}, {"controller", "farmer"}},
                                      {{"type", "PlayerMovement"}, {"joystick", "Canvas/Joystick"}},
                                      {{"type", "PlayerAttack"}},
                                      {{"type", "MeshFilter"}, {"mesh", "player"}},
                                      {{"type", "MeshRenderer"}, {"material", "player"}}})},
          {"children",
           Json::array(
               {{{"name", "Body"}, {"components", Json::array({{{"type", "BoxCollider"}, {"size", {1, 2, 1.2}}}})}},
                {{"name", "Range"},
                 {"components",
                  Json::array({{{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 1.5}, {"height", 2}},
                               {{"type", "AttackRangeTrigger"}}})}},
                {{"name", "Bag"}, {"position", {0, 0.5, -0.4}}, {"components", Json::array({{{"type", "Bag"}}})}}})}};
}

Json Objects(bool twistTufts) {
  // The ground box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the tufts
  // stand. It is centred under the field at 30, 30 and is far wider than it. The pool sizes are
  // only what the stage asks for at the start; the warm-up leaves time for the pools to grow.
  Json objects = Json::array(
      {{{"name", "Ground"},
        {"position", {kFieldSide * 0.5f, -0.5, kFieldSide * 0.5f}},
        {"components", Json::array({{{"type", "BoxCollider"}, {"size", {200, 1, 200}}},
                                    {{"type", "MeshFilter"}, {"mesh", "ground"}}})}},
       {{"name", "Game"},
        {"components",
         Json::array({{{"type", "GameManager"}, {"playerTransform", "#player"}},
                      {{"type", "VibrationManager"}},
                      {{"type", "ObjectPoolManager"},
                       {"pools", Json::array({{{"tag", "SmallLeaf"}, {"prefab", "#leafPiece"}, {"size", 40}},
                                              {{"tag", "Fragment"}, {"prefab", "#fragment"}, {"size", 80}}})}}})}},
       {{"name", "Audio"},
        {"components",
         Json::array({{{"type", "AudioManager"}, {"sfxSource", "#sfx"}, {"sfxClips", Json::array({"swing", "cut"})}}})},
        {"children",
         Json::array(
             {{{"name", "Effects"}, {"id", "sfx"}, {"components", Json::array({{{"type", "SoundSource"}}})}}})}},
       Player(),
       {{"name", "Main Camera"},
        {"tag", "MainCamera"},
        {"position", {0, 12, -12}},
        {"rotation", {45, 0, 0}},
        {"components", Json::array({{{"type", "Camera"}}})}},
       {{"name", "Canvas"},
        {"components", Json::array({{{"type", "ElementRect"}}, {{"type", "Canvas"}, {"space", "Screen"}}})},
        {"children", Json::array({{{"name", "Joystick"},
                                   {"components", Json::array({{{"type", "ElementRect"}, {"sizeDelta", {240, 240}}},
                                                               {{"type", "Image"}},
                                                               {{"type", "VirtualJoystick"}}})}}})}}});
  // The patches follow the fixed objects as roots of their own: 10 * 10 patches of 100 tufts.
  for (int x = 0; x < kPatchesPerSide; ++x) {
    for (int z = 0; z < kPatchesPerSide; ++z) objects.push_back(Patch(x, z, twistTufts));
  }
  return objects;
}

// The flag reaches only the objects, so both variants share their settings, assets and templates
// and any difference in timing comes from where the sway sits.
Json FieldStage(bool twistTufts) {
  return {{"stage", 1},
          {"settings", {{"gravity", {0, -9.81, 0}}, {"ground", 0}}},
          {"assets", Assets()},
          {"templates", Templates()},
          {"objects", Objects(twistTufts)}};
}

engine::EngineOptions QuietDevices() {
  engine::EngineOptions options;
  // A fixed seed, so that the engine's random numbers start alike in each run and the runs can be
  // compared.
  options.seed = 5;
  options.audioBackend = std::make_unique<SilentAudio>();
  options.vibrationDevice = std::make_unique<StillMotor>();
  return options;
}

// The field with the player walking it row by row under a steering
// joystick, the bag sold off whenever it fills, as at a market.
class HarvestRun {
 public:
  // Reads the stage, registers its builder, loads it and then looks up what Frame needs. When the
  // stage can't be read, the errors are printed and the early return leaves both pointers null,
  // which Ready reports.
  explicit HarvestRun(bool twistTufts) : engine_(QuietDevices()) {
    engine_.GetLog().SetEchoToStandardError(false);
    // Must come before the stage is read, because the reader is handed this registry to resolve
    // the component types.
    runner::RegisterStageComponents(registry_);
    content::ErrorList errors("field.json");
    auto plan = content::ReadStagePlan(FieldStage(twistTufts), ".", registry_, errors);
    if (!plan) {
      for (const content::StageError& error : errors.All()) std::cerr << error.Format() << '\n';
      return;
    }
    // Kept as a member because the builder registered below captures this and reads the plan when
    // the stage is built. For the same reason the run has to stay at one address.
    plan_ = std::make_unique<content::StagePlan>(std::move(*plan));
    engine_.GetStages().Register("field", [this](engine::Engine& target) { content::BuildStage(*plan_, target); });
    // The lookups below depend on the scene having been built by the time this returns.
    engine_.GetStages().Load("field");
    engine::Scene& scene = engine_.GetScene();
    player_ = scene.FindByPath("Player");
    joystick_ = scene.FindByPath("Canvas/Joystick")->GetComponent<engine::VirtualJoystick>();
  }

  // To be checked before the first Frame, since Steer uses both pointers without a test of its
  // own.
  bool Ready() const { return player_ != nullptr && joystick_ != nullptr; }

  // Steers first, so the engine's frame already sees the new stick position, and sells before the
  // frame so that a full bag doesn't stop the harvest.
  void Frame() {
    Steer();
    game::GameManager* game = game::GameManager::Instance();
    if (game != nullptr && game->IsBagFull()) {
      // Takes away the whole Block count, the one piece type that the tufts and leaf pieces of
      // this stage are set to.
      game->DecreasePieceCount(game::PieceType::Block, game->GetPieceCount(game::PieceType::Block));
    }
    engine_.RunFrame(kFrameTime);
  }

  // Pieces and fragments out of their pools now.
  int InFlight() const {
    // Looks only at the objects gathered by FindPooledAndTufts: it gives 0 before that call and
    // doesn't see an object that a pool makes afterwards.
    int count = 0;
    for (const engine::SceneObject* pooled : pooled_) count += pooled->ActiveInHierarchy() ? 1 : 0;
    return count;
  }
  // Also goes by the gathered list. Collect adds an object only if it has a Grass, which is why
  // the component is used here without a null check.
  int TuftsCut() const {
    int count = 0;
    for (const engine::SceneObject* tuft : tufts_) count += tuft->GetComponent<game::Grass>()->die ? 1 : 0;
    return count;
  }
  // After the warm-up, once the pools have grown as far as they need.
  void FindPooledAndTufts() {
    // Call this once per run: the lists aren't cleared first, so a second call would count each
    // object twice.
    for (engine::SceneObject* root : engine_.GetScene().Roots()) Collect(*root);
  }

 private:
  // Serpentine rows along x, one row spacing apart, towards +z.
  Vector3 Waypoint() const {
    // Two waypoints make a row, and odd rows take their ends in the opposite order. Waypoints 0
    // and 1 lie at x = 59 and x = 1 on z = 1.25, waypoints 2 and 3 at x = 1 and x = 59 on z =
    // 3.75, and waypoint 4 at x = 59 on z = 6.25. Each change of row is thus a short step along z
    // at the same end.
    const int row = waypoint_ / 2;
    const bool outward = row % 2 == 0;
    const bool farEnd = (waypoint_ % 2 == 0) == outward;
    const float x = farEnd ? kFieldSide - 1.0f : 1.0f;
    return {x, 0, kRowSpacing * (static_cast<float>(row) + 0.5f)};
  }
  void Steer() {
    const Vector3 position = player_->GetTransform().Position();
    // The height is left out, because the waypoints lie at y = 0 and the player's own height would
    // otherwise keep the distance above kReached.
    Vector3 toward = Waypoint() - Vector3(position.x, 0, position.z);
    if (toward.Length() < kReached) {
      ++waypoint_;
      // Aims at the new waypoint in the same frame. Neighbouring waypoints are at least 2.5 apart
      // and the player is within 0.5 of the old one, so the new vector is at least 2 long and
      // never close to zero when it is normalised.
      toward = Waypoint() - Vector3(position.x, 0, position.z);
    }
    const Vector3 direction = toward.Normalized();
    // World x and z go to the stick's two axes. The direction has length 1, so the stick is pushed
    // equally far all along the walk.
    joystick_->SetAxes(direction.x, direction.z);
  }
  // Goes depth first through the object and everything below it. It relies on pooled copies
  // keeping the name of their template, so these two strings must follow the ones in Templates.
  void Collect(engine::SceneObject& object) {
    if (object.Name() == "Leaf Piece" || object.Name() == "Fragment") pooled_.push_back(&object);
    if (object.GetComponent<game::Grass>() != nullptr) tufts_.push_back(&object);
    for (engine::SceneObject* child : object.Children()) Collect(*child);
  }

  // Declared, like the plan, before the engine: members are destroyed in reverse order, so the
  // engine goes first, while the plan its stage builder refers to is still there.
  engine::ComponentRegistry registry_;
  std::unique_ptr<content::StagePlan> plan_;
  engine::Engine engine_;
  engine::SceneObject* player_ = nullptr;
  engine::VirtualJoystick* joystick_ = nullptr;
  // Counts the waypoints passed since the start; Waypoint works out the row and its end from this
  // number alone.
  int waypoint_ = 0;
  // Points at objects the scene owns, so both lists hold only as long as the loaded stage does.
  std::vector<engine::SceneObject*> pooled_;
  std::vector<engine::SceneObject*> tufts_;
};

// Argument 0: the blades sway; 1: the tufts, triggers and all, twist.
void BM_HarvestingASwayingFieldOfTenThousandTufts(benchmark::State& state) {
  HarvestRun run(state.range(0) != 0);
  if (!run.Ready()) {
    // Leaves before the timed loop, since a frame without a player or joystick can't be run.
    state.SkipWithError("the field did not build");
    return;
  }
  // Up, walking and cutting, with the pools grown to what the harvest needs.
  for (int i = 0; i < 900; ++i) run.Frame();
  // The 900 frames above are 30 seconds of game time. The lists must be filled before the baseline
  // below is taken, as TuftsCut counts through them.
  run.FindPooledAndTufts();
  const int cutBefore = run.TuftsCut();
  double inFlight = 0;
  // Counting starts when this is made, so it stands directly before the loop: stage building,
  // warm-up and the growth of the lists above stay out of the figure.
  const bench::AllocationCount allocations;
  for (auto _ : state) {
    run.Frame();
    inFlight += run.InFlight();  // a few hundred flags: nothing beside a frame
  }
  // Reads the count straight after the loop, before the counters below can add allocations of
  // their own.
  allocations.Report(state);
  // The sum is divided by the number of iterations, which gives the mean number of objects in
  // flight per frame.
  state.counters["in_flight"] = benchmark::Counter(inFlight, benchmark::Counter::kAvgIterations);
  // Takes off the tufts cut during the warm-up, so only those of the timed frames are reported.
  state.counters["tufts_cut"] = run.TuftsCut() - cutBefore;
}
// A fixed stretch of the same walk, so runs compare frame for frame.
BENCHMARK(BM_HarvestingASwayingFieldOfTenThousandTufts)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
