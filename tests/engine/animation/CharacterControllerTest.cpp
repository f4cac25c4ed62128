/*
 * Plays a whole character controller through the engine's frames and compares the calls its clip
 * events make, in order, with what is expected. The controller's events name operations, Character
 * registers methods under those names, and each method writes its own name into the journal. The
 * fixture puts both components on one object, and the tests then drive it by parameters alone.
 * TakeJournal is called between phases so that each check sees only the calls since the last one.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorBindings.h"
#include "engine/animation/AnimatorTestSupport.h"

// The game's character controller, end to end: it gets up when it appears,
// idles, runs while "Move" is on and attacks on a trigger from anywhere.
namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Receives the clip events. An operation name here must match the one in the controller's events,
// or the event finds no method to call.
class Character : public ComponentOf<Character> {
 public:
  static void Describe(ComponentTypeBuilder<Character>& type) {
    type.Name("Character")
        .Operation("OnIdle", &Character::OnIdle)
        .Operation("Hit", &Character::Hit)
        .Operation("HitOre", &Character::HitOre)
        .Operation("OnAttackEnd", &Character::OnAttackEnd);
  }

  explicit Character(std::vector<std::string>& journal) : journal_(&journal) {}

  void OnIdle() { journal_->push_back("OnIdle"); }
  void Hit() { journal_->push_back("Hit"); }
  void HitOre() { journal_->push_back("HitOre"); }
  void OnAttackEnd() { journal_->push_back("OnAttackEnd"); }

 protected:
  // Replaces the default state, BreathingIdle, before the first step. The pointer is used
  // unchecked, so the object must have an Animator by then; the fixture adds it after this
  // component, which works because set-up waits until a frame runs.
  void OnSetUp() override { Object().GetComponent<Animator>()->Play("GettingUp"); }

 private:
  std::vector<std::string>* journal_;
};

// An event without a word, for operations that take no argument.
ClipEvent Calls(float time, std::string operation) { return ClipEvent{time, std::move(operation), {}}; }

// Builds a transition taken while the parameter is off, by flipping the mode of the one condition
// given to When.
AnimatorTransition Unless(std::string from, std::string to, std::string parameter) {
  AnimatorTransition transition = When(std::move(from), std::move(to), {IsSet(std::move(parameter))});
  transition.conditions[0].mode = ConditionMode::IsFalse;
  return transition;
}

std::shared_ptr<const AnimatorController> CharacterController() {
  AnimatorControllerDefinition definition;
  definition.parameters = {Parameter("Move", ParameterKind::Bool), Parameter("BuffRun", ParameterKind::Bool),
                           Parameter("Attack", ParameterKind::Trigger), Parameter("AttackOre", ParameterKind::Trigger),
                           Parameter("GetBox", ParameterKind::Trigger)};
  // Event times are fractions of the clip, not seconds: "Hit" at 0.4 of a 0.9 second clip comes
  // after 0.36 seconds, and 1.0 is the clip's end whatever its length.
  definition.states = {
      Clip("BreathingIdle", 2.0f, true),
      Clip("GettingUp", 1.2f, false, {Calls(1.0f, "OnIdle")}),
      Clip("Run", 0.8f, true),
      Clip("BuffRun", 0.6f, true),
      Clip("Attack", 0.9f, false, {Calls(0.4f, "Hit"), Calls(1.0f, "OnAttackEnd")}),
      Clip("AttackOre", 0.9f, false, {Calls(0.5f, "HitOre"), Calls(1.0f, "OnAttackEnd")}),
      Clip("GetBox", 0.5f, false),
  };
  // The only way into BuffRun is from Run, so "Move" has to take effect a frame before "BuffRun"
  // can. The three one-shot actions can start from any state and go back to BreathingIdle, which
  // leads on to Run if "Move" is on.
  definition.transitions = {
      FromAny("Attack", {IsSet("Attack")}),          FromAny("AttackOre", {IsSet("AttackOre")}),
      FromAny("GetBox", {IsSet("GetBox")}),          OnEnd("GettingUp", "BreathingIdle"),
      When("BreathingIdle", "Run", {IsSet("Move")}), Unless("Run", "BreathingIdle", "Move"),
      When("Run", "BuffRun", {IsSet("BuffRun")}),    Unless("BuffRun", "Run", "BuffRun"),
      Unless("BuffRun", "BreathingIdle", "Move"),    OnEnd("Attack", "BreathingIdle"),
      OnEnd("AttackOre", "BreathingIdle"),           OnEnd("GetBox", "BreathingIdle"),
  };
  definition.defaultState = "BreathingIdle";
  auto controller = AnimatorController::Make(std::move(definition));
  EXPECT_THAT(controller->Validate(), ::testing::IsEmpty());
  return controller;
}

class CharacterControllerTest : public EngineTest {
 protected:
  CharacterControllerTest() {
    SceneObject& player = GetScene().CreateObject("Player");
    player.AddComponent<Character>(journal);
    animator = &player.AddComponent<Animator>();
    animator->SetController(CharacterController());
  }

  // Frames of the game's own length until the clock has run for `seconds`.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrameTime + 0.5f)); }

  Animator* animator;
};

// No frame is needed: the event names are checked against the operations of the components on the
// object.
TEST_F(CharacterControllerTest, EveryEventHasAReceiver) {
  EXPECT_THAT(ValidateBindings(*animator->Controller(), animator->Object()), ::testing::IsEmpty());
}

// Getting up takes 1.2 seconds, so 1.3 are enough to hear "OnIdle" at its end and settle in
// BreathingIdle. Each attack lasts 0.9, and the rest of its second leaves time for the hops that
// follow.
TEST_F(CharacterControllerTest, GetsUpThenIdlesRunsAndAttacks) {
  RunFrames(1);
  EXPECT_TRUE(animator->IsInState("GettingUp"));
  RunSeconds(1.3f);
  EXPECT_THAT(TakeJournal(), ElementsAre("OnIdle"));
  EXPECT_TRUE(animator->IsInState("BreathingIdle"));

  animator->SetBool("Move", true);
  RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Run"));
  animator->SetBool("BuffRun", true);
  RunFrames(1);
  EXPECT_TRUE(animator->IsInState("BuffRun"));

  animator->SetBool("BuffRun", false);
  // Turning "BuffRun" off also allows the way back to Run, but the attack wins, as transitions
  // from any state are tried first.
  animator->SetTrigger("Attack");
  RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Attack"));
  RunSeconds(1.0f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Hit", "OnAttackEnd"));
  // Back to idle on the end, and on to running as Move is still on.
  EXPECT_TRUE(animator->IsInState("Run"));

  animator->SetBool("Move", false);
  animator->SetTrigger("AttackOre");
  RunSeconds(1.0f);
  EXPECT_THAT(TakeJournal(), ElementsAre("HitOre", "OnAttackEnd"));
  EXPECT_TRUE(animator->IsInState("BreathingIdle"));
}

// The first 1.5 seconds cover getting up, and its "OnIdle" is discarded. Half a second into Attack
// "Hit" has been heard at 0.36, but the end at 0.9 has not come; "OnAttackEnd" is heard all the
// same as AttackOre takes over. AttackOre then adds its own two calls.
TEST_F(CharacterControllerTest, AnAttackCutShortByAnotherStillEndsBeforeTheOtherStarts) {
  RunSeconds(1.5f);
  TakeJournal();
  animator->SetTrigger("Attack");
  RunSeconds(0.5f);
  animator->SetTrigger("AttackOre");
  RunSeconds(1.0f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Hit", "OnAttackEnd", "HitOre", "OnAttackEnd"));
}

}  // namespace
}  // namespace engine::testing
