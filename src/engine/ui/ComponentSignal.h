#pragma once

#include "engine/core/Signal.h"

namespace engine {

// A signal held by a component: a copy of the component (a template's
// instance) starts with no subscribers and makes its own.
template <class... Args>
class ComponentSignal : public Signal<Args...> {
 public:
  ComponentSignal() = default;
  ComponentSignal(const ComponentSignal&) : Signal<Args...>() {}
  ComponentSignal& operator=(const ComponentSignal&) = delete;
};

}  // namespace engine
