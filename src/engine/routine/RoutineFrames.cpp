#include "engine/routine/RoutineFrames.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are kept

struct FreeFrame {
  FreeFrame* next;
};

// Nothing to destroy, so a frame released during the program's teardown
// still finds its list. What the lists hold when a thread ends stays with
// the process, as much as that thread's routines ever had alive at once.
std::array<FreeFrame*, kClasses>& FreeLists() {
  thread_local std::array<FreeFrame*, kClasses> heads{};
  return heads;
}

// Zero-sized requests share the smallest class.
std::size_t SizeClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kClassBytes; }

bool IsKept(std::size_t size) { return RoutineFrames::kRecycles && SizeClassOf(size) < kClasses; }

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
  if (!IsKept(size)) return ::operator new(size);
  const std::size_t sizeClass = SizeClassOf(size);
  FreeFrame*& head = FreeLists()[sizeClass];
  if (head == nullptr) return ::operator new((sizeClass + 1) * kClassBytes);
  FreeFrame* frame = head;
  head = frame->next;
  return frame;
}

void RoutineFrames::Release(void* frame, std::size_t size) noexcept {
  if (!IsKept(size)) {
    ::operator delete(frame);
    return;
  }
  FreeFrame*& head = FreeLists()[SizeClassOf(size)];
  head = new (frame) FreeFrame{head};
}

}  // namespace engine
