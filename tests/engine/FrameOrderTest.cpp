/*
 * Pins down the order of steps within a frame. One component hooks into its own callbacks, a tween
 * and a routine, and each writes a word into the fixture's journal, whose sequence is then
 * compared as a whole.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Touches every step of the frame once per frame and writes down when.
class Stepper : public ComponentOf<Stepper> {
 public:
  Stepper(std::vector<std::string>& journal, bool destroyItself) : journal_(&journal), destroyItself_(destroyItself) {}

 protected:
  void OnSetUp() override {
    journal_->push_back("setup");
    // The callback uses this component, so the tween is tied to the object and must end with it.
    GetEngine().GetTweens().Float(&Object(), 0, 1, 10, [this](float) { journal_->push_back("tween"); });
    StartRoutine(EveryFrame());
  }
  void OnFrame() override { journal_->push_back("frame"); }
  void OnLateFrame() override {
    journal_->push_back("late");
    if (destroyItself_) GetEngine().GetScene().Destroy(Object());
  }
  void OnDestroy() override { journal_->push_back("destroy"); }

 private:
  Routine EveryFrame() {
    for (;;) {
      // Waiting comes before writing, so the frame that starts the routine leaves no "routine"
      // entry.
      co_await NextFrame();
      journal_->push_back("routine");
    }
  }
  std::vector<std::string>* journal_;
  bool destroyItself_;
};

TEST_F(EngineTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  GetScene().CreateObject("Stepper").AddComponent<Stepper>(journal, false);
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("setup", "frame", "tween", "late",  //
                                   "frame", "tween", "routine", "late"))
      << "the routine began waiting in the first frame, so it resumes first in the second";
}

TEST_F(EngineTest, DestructionAskedForLateInTheFrameHappensLast) {
  GetScene().CreateObject("Stepper").AddComponent<Stepper>(journal, true);
  // The second frame adds nothing: the object was destroyed at the end of the first, after its own
  // late step.
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("setup", "frame", "tween", "late", "destroy"));
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u) << "its tween died with it";
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
