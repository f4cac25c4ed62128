#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/HandleTable.h"

namespace engine {

void AnimationSystem::Register(Animator& animator) {
  if (animator.registrationOrder_ == 0) animator.registrationOrder_ = nextOrder_++;
  // Shown again, an animator takes back its old place.
  const auto place = std::upper_bound(
      animators_.begin(), animators_.end(), &animator,
      [](const Animator* a, const Animator* b) { return a->registrationOrder_ < b->registrationOrder_; });
  animators_.insert(place, &animator);
}

void AnimationSystem::Unregister(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::Advance(float deltaTime) {
  // Events may hide, destroy or make animators: walk handles taken up front.
  advancing_.clear();
  for (const Animator* animator : animators_) advancing_.push_back(animator->GetHandle());
  for (const Handle handle : advancing_) {
    auto* component = static_cast<Component*>(HandleTable::Resolve(handle));
    if (component == nullptr || !component->IsRunning()) continue;
    static_cast<Animator*>(component)->Advance(deltaTime);
  }
}

}  // namespace engine
