/*
 * Checks the validator that compares a controller's clip events with the operations an actor's
 * components offer, without playing a frame. It must list the misfits in the order of their times.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorBindings.h"
#include "engine/animation/AnimatorTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(AnimatorTest, ValidateBindingsNamesEveryEventWithoutAFittingReceiver) {
  AnimatorControllerDefinition definition;
  // "SetTrigger" is taken by the animator itself and the first "Say" by the listener, so only the
  // unknown name and the int argument are left.
  definition.states = {Clip("Idle", 1.0f, true,
                            {Say(0.0f, "fine"), ClipEvent{0.25f, "Missing", {}}, ClipEvent{0.5f, "Say", 3},
                             ClipEvent{0.75f, "SetTrigger", std::string("Open")}})};
  definition.defaultState = "Idle";
  const Animator& animator = MakeActor(definition);
  EXPECT_THAT(ValidateBindings(*animator.Controller(), animator.Object()),
              ElementsAre("state \"Idle\", event \"Missing\" at 0.25: no component of Actor declares it",
                          "state \"Idle\", event \"Say\" at 0.5: Listener takes another kind of argument"));
}

}  // namespace
}  // namespace engine::testing
