/*
 * Keeps one process-wide table that maps handles to untyped pointers. Register takes a slot,
 * Release empties it and raises its generation, and Resolve returns the pointer only while the
 * generations still match, so a reused slot does not answer to old handles.
 */
#include "engine/scene/HandleTable.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static std::vector<Slot> slots;
  return slots;
}

std::vector<std::uint32_t>& HandleTable::FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

Handle HandleTable::Register(void* thing, HandleKind kind) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  std::uint32_t index;
  if (free.empty()) {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    index = free.back();
    free.pop_back();
  }
  slots[index].thing = thing;
  slots[index].kind = kind;
  return Handle{index, slots[index].generation};
}

void HandleTable::Release(Handle handle) {
  // A second release of the same handle stops here; otherwise the slot would enter the free list
  // twice and be given to two things.
  if (Resolve(handle) == nullptr) return;
  Slot& slot = Slots()[handle.index];
  slot.thing = nullptr;
  // Generation 0 means "no thing", so wrap past it.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  FreeSlots().push_back(handle.index);
}

void* HandleTable::Resolve(Handle handle) {
  if (handle.IsNull()) return nullptr;
  const auto& slots = Slots();
  if (handle.index >= slots.size()) return nullptr;
  const Slot& slot = slots[handle.index];
  return slot.generation == handle.generation ? slot.thing : nullptr;
}

void* HandleTable::Resolve(Handle handle, HandleKind kind) {
  void* thing = Resolve(handle);
  // The slot is read only after the first Resolve has checked the index.
  return thing != nullptr && Slots()[handle.index].kind == kind ? thing : nullptr;
}

}  // namespace engine
