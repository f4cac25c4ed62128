#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/animation/AnimationTracks.h"
#include "engine/scene/Operations.h"
#include "engine/scene/Ref.h"

namespace engine {

namespace {

// A step never walks more loops than this, so a clip far shorter than the
// frame cannot stall it; the events of loops beyond it are dropped.
constexpr double kMaxLoopsPerStep = 10000.0;

double DefaultValue(const AnimatorParameter& parameter) {
  switch (parameter.kind) {
    case ParameterKind::Int: return parameter.defaultInt;
    case ParameterKind::Float: return parameter.defaultFloat;
    case ParameterKind::Bool:
    case ParameterKind::Trigger: return parameter.defaultBool ? 1.0 : 0.0;
  }
  return 0.0;
}

}  // namespace

// The stretch of normalised time one advance covers. Its start counts for
// the events there that have not fired yet, and for exit times only in a
// state just entered, whose entry time nothing has covered yet.
struct Animator::StepSpan {
  double from;
  double to;
  EventPlace firedAtFrom;

  bool Covers(double point) const {
    return (point > from || (point == from && firedAtFrom.lap == kNoneFired.lap)) && point <= to;
  }
  bool CoversEvent(double point, const EventPlace& place) const {
    const bool firedAlready =
        place.lap < firedAtFrom.lap || (place.lap == firedAtFrom.lap && place.index <= firedAtFrom.index);
    return (point > from || (point == from && !firedAlready)) && point <= to;
  }
};

void Animator::Describe(ComponentTypeBuilder<Animator>& type) {
  type.Name("Animator")
      .Property("controller", &Animator::Controller, &Animator::SetController)
      .Required()
      .Field("speed", &Animator::speed)
      .Range(0, 100)
      .Operation("PlayState", &Animator::PlayOperation)
      .Operation("SetTrigger", &Animator::SetTriggerOperation);
}

bool Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  const bool valid = controller != nullptr && controller->IsValid();
  if (controller != nullptr && !valid) {
    std::string text = "Animator on " + Object().Path() + " refuses an invalid controller:";
    for (const std::string& error : controller->Validate()) text += "\n  " + error;
    GetEngine().GetLog().Error(text);
  }
  controller_ = valid ? std::move(controller) : nullptr;
  Restart();
  return valid;
}

void Animator::Restart() {
  values_.clear();
  warnedNoReceiver_.clear();
  if (controller_ == nullptr) {
    state_ = AnimatorController::kNone;
    time_ = 0.0;
    ++entries_;
    return;
  }
  for (const AnimatorParameter& parameter : controller_->Parameters()) values_.push_back(DefaultValue(parameter));
  Enter(controller_->DefaultState(), 0.0);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  if (controller_ == nullptr) return false;
  const int found = controller_->FindState(state);
  if (found == AnimatorController::kNone) return false;
  // Only a finite time is a place in the clip; anything else is its start.
  LeaveFor(found, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
  return true;
}

// A one-shot state's end events release what it holds (a character getting
// up may walk, a swing is over), so one cut short by another state fires
// them as it is left: nothing waits for an end that never comes. A state
// restarted still comes to its end, and one left from those events owes
// nothing, so two states cutting each other short cannot loop. False when
// an event took the animator over (destroyed, hid or replayed it).
bool Animator::LeaveFor(int state, double normalizedTime) {
  // The events owed live in the controller, which an event may replace.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  const int left = state_;
  const std::vector<const ClipEvent*> owed = state != left ? EndEventsOwed() : std::vector<const ClipEvent*>();
  Enter(state, normalizedTime);
  if (owed.empty()) return true;
  payingEndEvents_ = true;
  const Ref<Animator> self(this);
  const std::uint64_t entry = entries_;
  bool ours = true;
  for (std::size_t i = 0; i < owed.size() && ours; ++i) ours = Fire(*owed[i], left, entry);
  if (Animator* still = self.Get()) still->payingEndEvents_ = false;
  return ours;
}

// The current one-shot state's events at its end that have not fired.
std::vector<const ClipEvent*> Animator::EndEventsOwed() const {
  std::vector<const ClipEvent*> owed;
  const AnimatorState* state = CurrentState();
  if (state == nullptr || state->looping || payingEndEvents_) return owed;
  const StepSpan notYet{time_, std::numeric_limits<double>::infinity(), firedUpTo_};
  for (std::size_t i = 0; i < state->events.size(); ++i) {
    const ClipEvent& event = state->events[i];
    if (event.time >= 1.0f && notYet.CoversEvent(event.time, {0.0, static_cast<int>(i)})) owed.push_back(&event);
  }
  return owed;
}

void Animator::Enter(int state, double normalizedTime) {
  state_ = state;
  time_ = normalizedTime;
  firedUpTo_ = kNoneFired;
  ++entries_;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNoState;
  const AnimatorState* state = CurrentState();
  return state != nullptr ? state->name : kNoState;
}

const AnimatorState* Animator::CurrentState() const {
  return state_ != AnimatorController::kNone ? &controller_->States()[state_] : nullptr;
}

bool Animator::IsInState(std::string_view name) const {
  return state_ != AnimatorController::kNone && CurrentStateName() == name;
}

void Animator::OnCreate() {
  // A copy of a running animator starts afresh rather than mid-clip.
  registrationOrder_ = 0;
  Restart();
}

void Animator::OnActivate() { GetEngine().GetAnimation().Register(*this); }

void Animator::OnDeactivate() { GetEngine().GetAnimation().Unregister(*this); }

void Animator::Advance(float deltaTime) {
  if (state_ == AnimatorController::kNone) return;
  // An event may replace the controller; the one being run lives until the step ends.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  if (!TakeTransition(*controller, nullptr)) return;
  const AnimatorState& state = controller->States()[state_];
  const double rate = static_cast<double>(std::max(0.0f, speed)) * state.speed / state.length;
  double advance = static_cast<double>(std::max(0.0f, deltaTime)) * rate;
  if (!std::isfinite(advance)) advance = 0.0;  // an endless frame or speed moves nothing
  const StepSpan span{time_, time_ + advance, firedUpTo_};
  if (!FireEvents(state, span, entries_)) return;
  time_ = span.to;
  firedUpTo_ = kAllFired;
  if (TakeTransition(*controller, &span)) ApplyPose();
}

void Animator::ApplyPose() {
  const AnimatorState& state = *CurrentState();
  if (state.tracks.empty()) return;
  if (trackTargetsEntry_ != entries_) {
    trackTargetsEntry_ = entries_;
    trackTargets_.assign(state.tracks.size(), Ref<SceneObject>());
  }
  // A loop poses by its place in the lap; a finished clip holds its end.
  const double time = state.looping ? time_ - std::floor(time_) : std::min(time_, 1.0);
  for (std::size_t i = 0; i < state.tracks.size(); ++i) {
    SceneObject* target = trackTargets_[i].Get();
    // Looked for while missing: a tool put in the hand mid-loop, or one replaced.
    if (target == nullptr) trackTargets_[i] = target = FindRelative(Object(), state.tracks[i].path);
    if (target != nullptr) ApplyTrack(state.tracks[i], static_cast<float>(time), *target);
  }
}

bool Animator::TakeTransition(const AnimatorController& controller, const StepSpan* exitSpan) {
  const bool looping = controller.States()[state_].looping;
  for (const AnimatorController::Transition& transition : controller.TransitionsFrom(state_)) {
    // Conditions alone are tried before the clip moves, exit times after.
    if (transition.hasExitTime != (exitSpan != nullptr)) continue;
    if (transition.fromAnyState && transition.to == state_ && !transition.canTransitionToSelf) continue;
    if (exitSpan != nullptr && !ReachesExitTime(transition.exitTime, looping, *exitSpan)) continue;
    const auto holds = [this](const AnimatorController::Condition& condition) { return Holds(condition); };
    if (!std::all_of(transition.conditions.begin(), transition.conditions.end(), holds)) continue;
    for (const AnimatorController::Condition& condition : transition.conditions) {
      if (condition.consumesTrigger) values_[condition.parameter] = 0.0;
    }
    return LeaveFor(transition.to, 0.0);
  }
  return true;
}

bool Animator::ReachesExitTime(double exitTime, bool looping, const StepSpan& span) {
  // A finished clip holds its end, so its exit stays open until the conditions hold.
  if (!looping) return span.to >= exitTime;
  // A loop passes the exit time once per lap. Brought within a lap of the
  // span's start, the first pass it covers is one of the next few (rounding).
  double pass = exitTime;
  if (pass < span.from) pass += std::floor(span.from - pass);
  for (int lap = 0; lap < 3; ++lap) {
    if (span.Covers(pass + lap)) return true;
  }
  return false;
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
  const double value = values_[condition.parameter];
  switch (condition.mode) {
    case ConditionMode::IsTrue: return value != 0.0;
    case ConditionMode::IsFalse: return value == 0.0;
    case ConditionMode::Greater: return value > condition.threshold;
    case ConditionMode::Less: return value < condition.threshold;
    case ConditionMode::Equals: return value == condition.threshold;
    case ConditionMode::NotEquals: return value != condition.threshold;
  }
  return false;
}

bool Animator::FireEvents(const AnimatorState& state, const StepSpan& span, std::uint64_t entry) {
  if (state.events.empty()) return true;
  // Events sit at loop + time; a non-looping clip has only loop 0.
  const double lastLoop = state.looping ? std::floor(span.to) : 0.0;
  double firstLoop = state.looping ? std::floor(span.from) : 0.0;
  // A step after one an event cut short goes on from that event's lap: a
  // lap's end and the next one's start share a time.
  if (std::isfinite(span.firedAtFrom.lap)) firstLoop = span.firedAtFrom.lap;
  if (lastLoop - firstLoop > kMaxLoopsPerStep) {
    GetEngine().GetLog().Warning("Animator on " + Object().Path() + ": state \"" + state.name +
                                 "\" looped too often in one step; events were dropped");
    firstLoop = lastLoop - kMaxLoopsPerStep;
  }
  // Counted in whole laps: far out, adding 1 to a double may not move it.
  const int laps = static_cast<int>(lastLoop - firstLoop);
  for (int lap = 0; lap <= laps; ++lap) {
    for (std::size_t i = 0; i < state.events.size(); ++i) {
      const ClipEvent& event = state.events[i];
      const double point = firstLoop + lap + event.time;
      const EventPlace place{firstLoop + lap, static_cast<int>(i)};
      if (!span.CoversEvent(point, place)) continue;
      // Callbacks read the event's own time; an animator hidden by one
      // resumes from there, with the events after it.
      time_ = point;
      firedUpTo_ = place;
      if (!Fire(event, state_, entry)) return false;
    }
  }
  return true;
}

bool Animator::Fire(const ClipEvent& event, int state, std::uint64_t entry) {
  const Ref<Animator> self(this);
  if (CallOperation(Object(), event.operation, event.argument) == 0) WarnNoReceiver(state, event.operation);
  // The call may have destroyed, hidden or replayed this animator: then the
  // rest of this step belongs to nobody.
  const Animator* still = self.Get();
  return still != nullptr && still->IsRunning() && still->entries_ == entry;
}

void Animator::WarnNoReceiver(int state, const std::string& operation) {
  if (!warnedNoReceiver_.emplace(state, operation).second) return;
  GetEngine().GetLog().Warning("Animator on " + Object().Path() + ": no component takes clip event \"" + operation +
                               "\" of state \"" + controller_->States()[state].name + "\"");
}

int Animator::Slot(std::string_view name, ParameterKind kind) const {
  if (controller_ == nullptr) return AnimatorController::kNone;
  const int parameter = controller_->FindParameter(name);
  if (parameter == AnimatorController::kNone || controller_->Parameters()[parameter].kind != kind) {
    return AnimatorController::kNone;
  }
  return parameter;
}

void Animator::Write(std::string_view name, ParameterKind kind, double value) {
  const int slot = Slot(name, kind);
  if (slot != AnimatorController::kNone) values_[slot] = value;
}

double Animator::Read(std::string_view name, ParameterKind kind) const {
  const int slot = Slot(name, kind);
  return slot != AnimatorController::kNone ? values_[slot] : 0.0;
}

void Animator::SetBool(std::string_view name, bool value) { Write(name, ParameterKind::Bool, value ? 1.0 : 0.0); }
void Animator::SetInteger(std::string_view name, int value) { Write(name, ParameterKind::Int, value); }
void Animator::SetFloat(std::string_view name, float value) { Write(name, ParameterKind::Float, value); }
void Animator::SetTrigger(std::string_view name) { Write(name, ParameterKind::Trigger, 1.0); }
void Animator::ResetTrigger(std::string_view name) { Write(name, ParameterKind::Trigger, 0.0); }
bool Animator::GetBool(std::string_view name) const { return Read(name, ParameterKind::Bool) != 0.0; }
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(Read(name, ParameterKind::Int)); }
float Animator::GetFloat(std::string_view name) const { return static_cast<float>(Read(name, ParameterKind::Float)); }
bool Animator::IsTriggerSet(std::string_view name) const { return Read(name, ParameterKind::Trigger) != 0.0; }

}  // namespace engine
