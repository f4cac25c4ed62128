#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/TextLabel.h"

namespace game {

// The on-screen label that pops in whenever gold is earned and hides two
// seconds later.
class GoldTextEffect : public engine::ComponentOf<GoldTextEffect> {
 public:
  static void Describe(engine::ComponentTypeBuilder<GoldTextEffect>& type);
  // The one created last.
  static GoldTextEffect* Instance();

  engine::Ref<engine::TextLabel> gainText;

  void ShowGain(int amount);

 protected:
  void OnCreate() override;

 private:
  engine::Routine HideAfterDelay();

  engine::TweenHandle pop_;
};

}  // namespace game
