#pragma once

#include <memory>

#include "engine/core/Signal.h"

namespace engine {

// A signal held by a component: a copy of the component (a template's
// instance) starts with no subscribers and makes its own. It outlives its
// own emission, as a subscriber may destroy the component: outside a frame
// a stage load tears it down at once.
template <class... Args>
class ComponentSignal {
 public:
  ComponentSignal() = default;
  ComponentSignal(const ComponentSignal&) {}
  ComponentSignal& operator=(const ComponentSignal&) = delete;

  Signal<Args...>& Subscribers() { return *signal_; }
  void Emit(Args... args) {
    const std::shared_ptr<Signal<Args...>> alive = signal_;
    alive->Emit(args...);
  }

 private:
  std::shared_ptr<Signal<Args...>> signal_ = std::make_shared<Signal<Args...>>();
};

}  // namespace engine
