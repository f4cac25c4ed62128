#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

// The one table behind every Handle. It is process-wide so that a reference
// is eight bytes and resolves without knowing which engine made it; slots are
// reused last-freed-first, so the same run hands out the same handles.
class HandleTable {
 public:
  static Handle Register(void* thing);
  static void Release(Handle handle);
  static void* Resolve(Handle handle);
  static bool IsAlive(Handle handle) { return Resolve(handle) != nullptr; }

 private:
  struct Slot {
    void* thing = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeSlots();
};

}  // namespace engine
