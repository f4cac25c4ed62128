/*
 * Builds sequences from tweens, intervals and callbacks and steps them with fixed frame times.
 * Note makes callbacks that add "name@time" to the shared events list, and Play moves the test's
 * own clock together with the manager, so one list shows both the order and the moment of each
 * completion. The later tests cover delays, kills, a destroyed owner and what a sequence refuses
 * to take in.
 */
#include <string>
#include <vector>

#include "engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public TweenTest {
 protected:
  // Notes each completion with the time it happened at.
  std::function<void()> Note(std::string what) {
    // The clock is read when the callback runs, not when Note is called, so the stamp is the time
    // of completion.
    return [this, what] { events.push_back(what + "@" + std::to_string(now)); };
  }
  void Play(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the manager does, so that callbacks fired inside Advance see the
      // time at the end of the frame.
      now += dt;
      tweens.Advance(dt);
    }
  }
  float now = 0.0f;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackRunOnOneTimeline) {
  SceneObject& crate = MakeObject();
  Sequence& sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(crate, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("move")))
      .Join(tweens.Scale(crate, {2.0f, 2.0f, 2.0f}, 0.5f).OnComplete(Note("scale")))
      .AppendInterval(0.5f)
      .AppendCallback(Note("call"))
      .Append(tweens.Float(nullptr, 0.0f, 1.0f, 0.5f, nullptr).SetDelay(0.25f).OnComplete(Note("float")))
      .OnComplete(Note("sequence"));
  // The move takes 1 s with the joined scale inside it, then come the 0.5 s interval, a callback
  // of no length, and 0.25 s delay plus 0.5 s float: 1 + 0.5 + 0.75 = 2.25.
  EXPECT_FLOAT_EQ(sequence.Length(), 2.25f);
  const TweenHandle handle = sequence.GetHandle();
  Play(0.25f, 2);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().x, 2.0f);
  Play(0.25f, 7);
  EXPECT_THAT(events,
              ElementsAre("scale@0.500000", "move@1.000000", "call@1.500000", "float@2.250000", "sequence@2.250000"));
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ItsTweensWaitForTheSequenceNotForTheClock) {
  SceneObject& crate = MakeObject();
  const TweenHandle move = tweens.Move(crate, {4.0f, 0.0f, 0.0f}, 1.0f);
  tweens.CreateSequence().AppendInterval(1.0f).Append(move).SetDelay(0.5f);
  // Six frames make 1.5 s, which the 0.5 s delay and the 1 s interval use up exactly, so the move
  // is due but has not left its start.
  Play(0.25f, 6);
  EXPECT_EQ(crate.GetTransform().Position().x, 0.0f);
  EXPECT_TRUE(move.IsActive());
  Play(0.25f, 4);
  EXPECT_EQ(crate.GetTransform().Position().x, 4.0f);
}

TEST_F(SequenceTest, KillingCompletesOrDropsEverythingInside) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    events.clear();
    now = 0.0f;
    SceneObject& crate = MakeObject();
    const TweenHandle move = tweens.Move(crate, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.CreateSequence()
        .Append(move)
        .AppendCallback(Note("call"))
        .Append(tweens.Scale(crate, {2.0f, 2.0f, 2.0f}, 1.0f).OnComplete(Note("scale")))
        .SetId("crate")
        .OnComplete(Note("sequence"));
    // Half of the linear move is done, hence x = 2 when the kill drops the rest. The callback and
    // the scale have not begun, yet a completing kill must still run them in order.
    Play(0.5f, 1);
    tweens.KillById("crate", complete);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(crate.GetTransform().Position().x, complete ? 4.0f : 2.0f);
    EXPECT_EQ(crate.GetTransform().LocalScale().x, complete ? 2.0f : 1.0f);
    if (complete) {
      // The move has no Note of its own, so it leaves no entry here.
      EXPECT_THAT(events, ElementsAre("call@0.500000", "scale@0.500000", "sequence@0.500000"));
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(SequenceTest, DiesWithItsTargetAndTakesItsTweensAlong) {
  SceneObject& owner = MakeObject();
  SceneObject& crate = MakeObject();
  const TweenHandle move = tweens.Move(crate, {4.0f, 0.0f, 0.0f}, 1.0f);
  Sequence& sequence = tweens.CreateSequence(&owner).Append(move).OnComplete(Note("sequence"));
  const TweenHandle handle = sequence.GetHandle();
  Play(0.25f, 1);
  // Only the owner goes. The crate stays alive, so the move can end only through its sequence.
  DestroyNow(owner);
  Play(0.25f, 1);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndAStartedSequenceIsFrozen) {
  SceneObject& crate = MakeObject();
  const TweenHandle running = tweens.Move(crate, {4.0f, 0.0f, 0.0f}, 1.0f);
  Play(0.25f, 1);
  Sequence& sequence = tweens.CreateSequence().Append(running).AppendInterval(0.5f);
  EXPECT_FLOAT_EQ(sequence.Length(), 0.5f) << "a tween that already started stays on its own";
  // This frame starts the sequence, after which neither the interval nor the scale below may
  // lengthen it.
  Play(0.25f, 1);
  sequence.AppendInterval(5.0f).Append(tweens.Scale(crate, Vector3::One(), 1.0f));
  EXPECT_FLOAT_EQ(sequence.Length(), 0.5f);
}

}  // namespace
}  // namespace engine::testing
