#pragma once

#include "engine/core/Signal.h"

namespace engine {

// A signal held by a component: a copy of the component (a template's
// instance) starts with no subscribers and makes its own.
template <class... Args>
class ComponentSignal {
 public:
  ComponentSignal() = default;
  ComponentSignal(const ComponentSignal&) {}
  ComponentSignal& operator=(const ComponentSignal&) = delete;

  Signal<Args...>& Subscribers() { return signal_; }
  // Safe even when a subscriber destroys the component (a stage load outside
  // a frame tears it down at once): the signal keeps its list alive.
  void Emit(Args... args) { signal_.Emit(args...); }

 private:
  Signal<Args...> signal_;
};

}  // namespace engine
