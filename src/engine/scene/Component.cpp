#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

Routine DelayedCall(double seconds, std::function<void()> call) {
  co_await Seconds(seconds);
  call();
}

}  // namespace

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

Engine& Component::GetEngine() const { return owner_->GetEngine(); }

GameTime& Component::GetTime() const { return GetEngine().GetTime(); }

Random& Component::GetRandom() const { return GetEngine().GetRandom(); }

Log& Component::GetLog() const { return GetEngine().GetLog(); }

Scene& Component::GetScene() const { return GetEngine().GetScene(); }

ObjectTweens Component::Tweens() const { return {GetEngine().GetTweens(), *owner_}; }

bool Component::IsRunning() const { return setUp_ && active_ && !owner_->IsPendingDestroy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!created_ || !owner_->ActiveInHierarchy() || owner_->IsPendingDestroy()) return {};
  RoutineScheduler& scheduler = GetEngine().GetRoutines();
  return RoutineHandle(&scheduler, scheduler.Start(*this, std::move(routine)));
}

void Component::StopRoutine(RoutineHandle& routine) {
  RoutineScheduler& scheduler = GetEngine().GetRoutines();
  // A handle copied along with a template's fields names another component's
  // routine; it must not stop that one.
  if (scheduler.OwnerOf(routine.Id()) == this) scheduler.Stop(routine.Id());
  routine.Reset();
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  RoutineScheduler& scheduler = GetEngine().GetRoutines();
  // Stopping takes routines off the list (the one running now stays until
  // it reaches its wait), so walk it from the back by index: a copy would
  // allocate every time a pooled object is hidden.
  for (std::size_t i = routines_.size(); i-- > 0;) {
    if (i < routines_.size()) scheduler.Stop(routines_[i]);
  }
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> call) {
  return StartRoutine(DelayedCall(seconds, std::move(call)));
}

}  // namespace engine
