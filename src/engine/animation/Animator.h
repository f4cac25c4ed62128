#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// Runs an animator controller on its object: one state at a time, its clip's
// events calling operations on the object's components, its tracks posing
// objects of the tree, transitions picked by the parameters. The
// AnimationSystem advances it once a frame; the pose is set at the end of
// each advance for the state then playing.
//
// Setting a controller, and the component's creation (a copy's, or a
// dormant tree's when it wakes), put the default state in place with default
// parameters. Hiding the object pauses the animator: state, time and
// parameters are kept and it resumes where it was when shown again. Content
// may call its operations "PlayState" and "SetTrigger" (a string each).
class Animator : public ComponentOf<Animator> {
 public:
  static void Describe(ComponentTypeBuilder<Animator>& type);

  // Multiplies every state's speed; below zero counts as zero.
  float speed = 1.0f;

  // An invalid controller is refused with its errors logged, and leaves the
  // animator with none; so does null.
  bool SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  // Enters the state at once at the given normalised time (its start by
  // default, and for a time below 0 or not finite); the events at that time
  // fire on the next advance. Restarts a state that is already playing. An
  // unknown name changes nothing. A one-shot state left before its end
  // fires its end events as it goes (see LeaveFor).
  bool Play(std::string_view state) { return Play(state, 0.0f); }
  bool Play(std::string_view state, float normalizedTime);

  // A name that is unknown, or belongs to a parameter of another kind, is
  // ignored by setters and reads as zero / false.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // Empty name and null state without a controller.
  const std::string& CurrentStateName() const;
  const AnimatorState* CurrentState() const;
  bool IsInState(std::string_view name) const;
  // Counts loops in its whole part; a finished non-looping clip reads 1 or more.
  float NormalizedTime() const { return static_cast<float>(time_); }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AnimationSystem;
  struct StepSpan;

  void Advance(float deltaTime);
  void Restart();
  void Enter(int state, double normalizedTime);
  bool LeaveFor(int state, double normalizedTime);
  std::vector<const ClipEvent*> EndEventsOwed() const;
  // False when the step must end: see LeaveFor.
  bool TakeTransition(const AnimatorController& controller, const StepSpan* exitSpan);
  static bool ReachesExitTime(double exitTime, bool looping, const StepSpan& span);
  bool Holds(const AnimatorController::Condition& condition) const;
  bool FireEvents(const AnimatorState& state, const StepSpan& span, std::uint64_t entry);
  bool Fire(const ClipEvent& event, int state, std::uint64_t entry);
  void WarnNoReceiver(int state, const std::string& operation);
  void ApplyPose();
  int Slot(std::string_view name, ParameterKind kind) const;
  void Write(std::string_view name, ParameterKind kind, double value);
  double Read(std::string_view name, ParameterKind kind) const;
  void PlayOperation(const std::string& state) { Play(state); }
  void SetTriggerOperation(const std::string& name) { SetTrigger(name); }

  // A clip event's place in the order events fire: by lap, then as listed.
  struct EventPlace {
    double lap;
    int index;
  };
  static constexpr EventPlace kNoneFired{-std::numeric_limits<double>::infinity(), 0};
  static constexpr EventPlace kAllFired{std::numeric_limits<double>::infinity(), 0};

  std::shared_ptr<const AnimatorController> controller_;
  int state_ = AnimatorController::kNone;
  double time_ = 0.0;  // normalised
  // The events at exactly time_ that have fired, up to this place: none for
  // a state just entered, all after a whole step, and up to the one that
  // hid the object in a step it cut short.
  EventPlace firedUpTo_ = kAllFired;
  std::uint64_t entries_ = 0;  // counts state changes, so an event can tell one happened
  bool payingEndEvents_ = false;  // a state left from an end event owes nothing
  // One double holds any parameter exactly: bool and trigger as 0 / 1.
  std::vector<double> values_;
  std::set<std::pair<int, std::string>> warnedNoReceiver_;  // (state, operation)
  // The current state's track targets, kept from the state's first pose on
  // and looked for again while missing.
  std::vector<Ref<SceneObject>> trackTargets_;
  std::uint64_t trackTargetsEntry_ = 0;
  std::uint64_t registrationOrder_ = 0;  // given by the system on first activation
};

}  // namespace engine
