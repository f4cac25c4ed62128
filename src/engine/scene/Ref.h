#pragma once

#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A weak reference to an object or a component: reads as empty once the
// thing is destroyed, so no field ever dangles.
template <class T>
class Ref {
  static_assert(std::disjunction_v<std::is_same<T, SceneObject>, std::is_base_of<Component, T>>);

 public:
  Ref() = default;
  Ref(T* thing) : handle_(thing != nullptr ? thing->GetHandle() : Handle{}) {}  // NOLINT: a pointer converts
  Ref(T& thing) : handle_(thing.GetHandle()) {}                                 // NOLINT: so does a reference

  T* Get() const {
    constexpr HandleKind kind = std::is_same_v<T, SceneObject> ? HandleKind::Object : HandleKind::Component;
    void* thing = HandleTable::Resolve(handle_, kind);
    if (thing == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return static_cast<SceneObject*>(thing);
    } else {
      return static_cast<T*>(static_cast<Component*>(thing));
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  Handle GetHandle() const { return handle_; }
  // For copies of templates, which repoint references inside the copy.
  Handle& MutableHandle() { return handle_; }
  void Reset() { handle_ = Handle{}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  Handle handle_;
};

}  // namespace engine
