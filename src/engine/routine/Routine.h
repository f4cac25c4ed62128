#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineFrames.h"

namespace engine {

class RoutineScheduler;

// Slot and generation of a routine inside its scheduler.
struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend constexpr bool operator==(RoutineId, RoutineId) = default;
};

// What a parked routine waits for. The scheduler looks at it only from the
// frame after the wait began, so no wait ever ends in the frame it started.
struct Wait {
  enum class Kind { NextFrame, Seconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;               // Seconds: how long, from the moment of waiting
  std::function<bool()> condition;  // Until
};

// A timed routine: a coroutine member of a component, started through the
// component and resumed by the frame loop.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // Frames are reused: starting a routine once warm allocates nothing.
    static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Release(frame, size); }

    Wait wait;
  };
  using CoroutineHandle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame to its new owner.
  CoroutineHandle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(CoroutineHandle handle) : handle_(handle) {}
  CoroutineHandle handle_;
};

// The awaitables a routine may wait on.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) { routine.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter Seconds(double seconds) { return {Wait{Wait::Kind::Seconds, seconds, {}}}; }
inline WaitAwaiter NextFrame() { return {Wait{Wait::Kind::NextFrame, 0, {}}}; }
inline WaitAwaiter Until(std::function<bool()> condition) { return {Wait{Wait::Kind::Until, 0, std::move(condition)}}; }

// Lets a component stop one of its routines later; empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* scheduler, RoutineId id) : scheduler_(scheduler), id_(id) {}

  bool IsRunning() const;
  RoutineId Id() const { return id_; }
  void Reset() { *this = {}; }

 private:
  RoutineScheduler* scheduler_ = nullptr;
  RoutineId id_;
};

// Waits for another routine to end (stopped or finished); at once for an
// empty handle, though never before the next frame.
inline WaitAwaiter Finished(RoutineHandle routine) {
  return Until([routine] { return !routine.IsRunning(); });
}

}  // namespace engine
