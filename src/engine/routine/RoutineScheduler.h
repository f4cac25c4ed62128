#pragma once

#include <cstdint>
#include <queue>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

namespace engine {

class Component;
class GameTime;

// Owns every running routine's coroutine frame and resumes the due ones once
// per frame, in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameTime& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; the returned id is empty when it
  // finished (or was stopped) before that.
  RoutineId Start(Component& owner, Routine routine);
  // Ends a routine. One that is running right now (it stopped itself, or its
  // object was deactivated from inside it) ends at its next wait.
  void Stop(RoutineId id);
  bool IsRunning(RoutineId id) const;
  Component* OwnerOf(RoutineId id) const;

  // Resumes every routine whose wait is over, as the frame loop's routine step.
  void ResumeDue();

  std::size_t RunningCount() const { return running_; }
  // Wakes still queued, those of stopped routines included until swept.
  std::size_t QueuedTimedWakes() const { return timed_.size(); }

 private:
  struct Entry {
    Routine::CoroutineHandle coroutine;
    Handle owner;
    std::uint32_t generation = 1;
    std::uint64_t startOrder = 0;
    std::uint64_t parkedFrame = 0;
    bool inUse = false;
    bool resuming = false;
    bool stopRequested = false;
  };
  struct TimedWake {
    double at;
    std::uint64_t startOrder;
    RoutineId id;
    bool operator>(const TimedWake& other) const {
      return at != other.at ? at > other.at : startOrder > other.startOrder;
    }
  };

  struct DueRoutine {
    std::uint64_t startOrder;
    RoutineId id;
  };

  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  RoutineId Allocate(Component& owner, Routine::CoroutineHandle coroutine);
  void Resume(RoutineId id);
  void Park(RoutineId id, Entry& entry);
  void Finish(RoutineId id, Entry& entry);
  bool IsDue(const Entry& entry) const;
  bool ConditionHolds(RoutineId id);
  void CollectTimedWakes(std::vector<DueRoutine>& due);
  void CollectWaiters(std::vector<RoutineId>& waiters, std::vector<DueRoutine>& due);

  const GameTime& time_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeEntries_;
  // Earliest wake on top; stopped routines' wakes are swept out once they
  // make up half of it, so stopping and restarting long waits cannot grow it.
  class TimedWakes : public std::priority_queue<TimedWake, std::vector<TimedWake>, std::greater<>> {
   public:
    template <class Gone>
    void Sweep(Gone gone) {
      std::erase_if(c, gone);
      std::make_heap(c.begin(), c.end(), comp);
    }
  };
  void NoteStoppedTimedWake();

  TimedWakes timed_;
  std::size_t stoppedInTimed_ = 0;
  std::vector<RoutineId> frameWaiters_;
  std::vector<RoutineId> conditionWaiters_;
  std::vector<DueRoutine> due_;
  std::vector<RoutineId> walking_;
  std::uint64_t nextStartOrder_ = 1;
  std::size_t running_ = 0;
};

}  // namespace engine
