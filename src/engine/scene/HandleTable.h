#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

// The one table behind every Handle. It is process-wide so that a reference
// is eight bytes and resolves without knowing which engine made it; slots are
// reused last-freed-first, so the same run hands out the same handles.
enum class HandleKind : std::uint8_t { Object, Component };

class HandleTable {
 public:
  static Handle Register(void* thing, HandleKind kind);
  static void Release(Handle handle);
  static void* Resolve(Handle handle);
  // Null as well when the handle names a live thing of the other kind, so a
  // handle from content can never be taken for the wrong kind of thing.
  static void* Resolve(Handle handle, HandleKind kind);
  static bool IsAlive(Handle handle) { return Resolve(handle) != nullptr; }

 private:
  struct Slot {
    void* thing = nullptr;
    std::uint32_t generation = 1;
    HandleKind kind = HandleKind::Object;
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeSlots();
};

}  // namespace engine
