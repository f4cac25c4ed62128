#pragma once

#include "engine/scene/Ref.h"

namespace engine {

// The slot behind a component type's single live instance. A destroyed
// instance leaves the slot empty, so the next stage's copy can claim it.
template <class T>
class InstanceSlot {
 public:
  T* Get() const { return instance_.Get(); }
  // True when `candidate` now holds the slot: it was empty, or held by a
  // destroyed instance, or already by `candidate`.
  bool Claim(T& candidate) {
    T* current = instance_.Get();
    if (current != nullptr && current != &candidate) return false;
    instance_ = Ref<T>(candidate);
    return true;
  }
  // Takes the slot whoever held it.
  void Take(T& candidate) { instance_ = Ref<T>(candidate); }

 private:
  Ref<T> instance_;
};

}  // namespace engine
