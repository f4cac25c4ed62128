/*
 * Runs coroutines from a table of reusable slots, where an id is valid only while its generation
 * matches the slot's. Start resumes a routine at once; when it suspends, Park files its id by kind
 * of wait, and ResumeDue later gathers the due ids, sorts them by start order and resumes them.
 * Resume, Stop and ConditionHolds end a routine through Finish, which destroys the frame and frees
 * the slot. The queues may still hold ids of ended routines, so an id is looked up with Find
 * before use.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/GameTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/HandleTable.h"

namespace engine {

namespace {

// Frame times are floats summed into a double clock; a wait that lands a
// hair past a frame boundary through rounding still ends on that frame.
constexpr double kWakeTolerance = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler(const GameTime& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : entries_) {
    if (entry.inUse) entry.coroutine.destroy();
  }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  const RoutineId id = Allocate(owner, routine.Release());
  // Listed before the first resume, because a routine that ends during it is erased from this list
  // by Finish.
  owner.routines_.push_back(id);
  Resume(id);
  return IsRunning(id) ? id : RoutineId{};
}

RoutineId RoutineScheduler::Allocate(Component& owner, Routine::CoroutineHandle coroutine) {
  std::uint32_t index;
  if (freeEntries_.empty()) {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  }
  Entry& entry = entries_[index];
  entry.coroutine = coroutine;
  entry.owner = owner.GetHandle();
  entry.startOrder = nextStartOrder_++;
  entry.inUse = true;
  entry.resuming = false;
  entry.stopRequested = false;
  ++running_;
  return RoutineId{index, entry.generation};
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  if (id.index >= entries_.size()) return nullptr;
  Entry& entry = entries_[id.index];
  return entry.inUse && entry.generation == id.generation ? &entry : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Entry* entry = Find(id);
  return entry != nullptr && !entry->stopRequested;
}

Component* RoutineScheduler::OwnerOf(RoutineId id) const {
  const Entry* entry = Find(id);
  return entry ? static_cast<Component*>(HandleTable::Resolve(entry->owner)) : nullptr;
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* entry = Find(id);
  if (entry == nullptr) return;
  // An executing frame cannot be destroyed, so the request is left for Resume or ConditionHolds to
  // act on once control returns.
  if (entry->resuming) {
    entry->stopRequested = true;
    return;
  }
  // Read before Finish destroys the frame that holds the wait.
  const bool waitedForTime = entry->coroutine.promise().wait.kind == Wait::Kind::Seconds;
  Finish(id, *entry);
  if (waitedForTime) NoteStoppedTimedWake();
}

void RoutineScheduler::NoteStoppedTimedWake() {
  // From a count of zero with 10 wakes queued, the fifth stop returns here (5 * 2 = 10) and the
  // sixth sweeps.
  if (++stoppedInTimed_ * 2 <= timed_.size()) return;
  timed_.Sweep([this](const TimedWake& wake) { return Find(wake.id) == nullptr; });
  stoppedInTimed_ = 0;
}

void RoutineScheduler::Resume(RoutineId id) {
  Entry* entry = Find(id);
  if (entry == nullptr) return;
  // With its owner gone the routine ends without running again, since its body may use that
  // component.
  if (!HandleTable::IsAlive(entry->owner)) {
    Finish(id, *entry);
    return;
  }
  entry->resuming = true;
  Routine::CoroutineHandle coroutine = entry->coroutine;
  coroutine.resume();
  // Routines started from inside this one may have grown the table.
  entry = Find(id);
  entry->resuming = false;
  if (coroutine.done() || entry->stopRequested) {
    Finish(id, *entry);
  } else {
    Park(id, *entry);
  }
}

void RoutineScheduler::Park(RoutineId id, Entry& entry) {
  entry.parkedFrame = time_.FrameCount();
  const Wait& wait = entry.coroutine.promise().wait;
  switch (wait.kind) {
    case Wait::Kind::NextFrame: frameWaiters_.push_back(id); break;
    // A wait of 2 seconds begun at 5.0 is queued for 7.0; equal times are ordered by start.
    case Wait::Kind::Seconds: timed_.push(TimedWake{time_.Now() + wait.seconds, entry.startOrder, id}); break;
    case Wait::Kind::Until: conditionWaiters_.push_back(id); break;
  }
}

void RoutineScheduler::Finish(RoutineId id, Entry& entry) {
  entry.coroutine.destroy();
  entry.coroutine = {};
  if (auto* owner = static_cast<Component*>(HandleTable::Resolve(entry.owner))) {
    std::erase(owner->routines_, id);
  }
  entry.inUse = false;
  // The new generation makes old copies of the id stale. Wrapping goes to 1, since an empty
  // RoutineId has generation 0 and must match no entry.
  entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
  freeEntries_.push_back(id.index);
  --running_;
}

// A routine parked in frame 7 is due from frame 8 at the earliest, even after a wait of zero
// seconds.
bool RoutineScheduler::IsDue(const Entry& entry) const { return entry.parkedFrame < time_.FrameCount(); }

void RoutineScheduler::CollectTimedWakes(std::vector<DueRoutine>& due) {
  std::vector<TimedWake> parkedThisFrame;
  while (!timed_.empty() && timed_.top().at <= time_.Now() + kWakeTolerance) {
    const TimedWake wake = timed_.top();
    timed_.pop();
    const Entry* entry = Find(wake.id);
    if (entry == nullptr) continue;
    if (IsDue(*entry)) {
      due.push_back(DueRoutine{wake.startOrder, wake.id});
    } else {
      // Pushed back only after the loop; at once, it would return to the top and the loop would
      // not end.
      parkedThisFrame.push_back(wake);
    }
  }
  for (const TimedWake& wake : parkedThisFrame) timed_.push(wake);
}

void RoutineScheduler::CollectWaiters(std::vector<RoutineId>& waiters, std::vector<DueRoutine>& due) {
  // Conditions are game code and may start routines; they land in the fresh
  // list, not in the one being walked.
  walking_.clear();
  walking_.swap(waiters);
  for (const RoutineId id : walking_) {
    const Entry* entry = Find(id);
    if (entry == nullptr) continue;
    if (!IsDue(*entry) || !ConditionHolds(id)) {
      if (Find(id) != nullptr) waiters.push_back(id);
      continue;
    }
    // Looked up afresh, because the condition may have started routines and moved the entries.
    due.push_back(DueRoutine{Find(id)->startOrder, id});
  }
}

bool RoutineScheduler::ConditionHolds(RoutineId id) {
  Entry* entry = Find(id);
  // Stays valid when entries_ grows, as it lies in the coroutine frame; entry does not and is
  // looked up again.
  const Wait& wait = entry->coroutine.promise().wait;
  if (wait.kind != Wait::Kind::Until) return true;
  // The condition may stop this very routine; its frame must outlive the call.
  entry->resuming = true;
  const bool holds = wait.condition();
  entry = Find(id);
  entry->resuming = false;
  if (entry->stopRequested) {
    Finish(id, *entry);
    return false;
  }
  return holds;
}

void RoutineScheduler::ResumeDue() {
  // The lists are kept between frames so a steady frame allocates nothing.
  due_.clear();
  CollectTimedWakes(due_);
  CollectWaiters(frameWaiters_, due_);
  CollectWaiters(conditionWaiters_, due_);
  const auto startedEarlier = [](const DueRoutine& a, const DueRoutine& b) { return a.startOrder < b.startOrder; };
  // Routines that wait every frame come back already in order.
  if (!std::is_sorted(due_.begin(), due_.end(), startedEarlier)) std::sort(due_.begin(), due_.end(), startedEarlier);
  // One stopped by an earlier routine in this pass is no longer found by Resume and is skipped.
  for (const DueRoutine& routine : due_) Resume(routine.id);
}

bool RoutineHandle::IsRunning() const { return scheduler_ != nullptr && scheduler_->IsRunning(id_); }

}  // namespace engine
