/*
 * Checks how a signal and its connections behave when either goes away, including in the middle of
 * an emit. Subscribers write to a shared list, so the tests can compare who was called and in what
 * order. A subscription lasts as long as its Connection, so each test must keep that object alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(SignalTest, SubscribersHearInOrderUntilTheirConnectionGoes) {
  Signal<int> signal;
  std::vector<std::string> heard;
  Connection first = signal.Connect([&](int value) { heard.push_back("first " + std::to_string(value)); });
  std::optional<Connection> second =
      signal.Connect([&](int value) { heard.push_back("second " + std::to_string(value)); });
  signal.Emit(1);
  second.reset();
  signal.Emit(2);
  EXPECT_THAT(heard, ElementsAre("first 1", "second 1", "first 2"));
  EXPECT_EQ(signal.SubscriberCount(), 1u);
}

TEST(SignalTest, LeavingAndJoiningWhileEmittingIsSafe) {
  Signal<> signal;
  std::vector<std::string> heard;
  std::optional<Connection> self;
  std::optional<Connection> later;
  Connection other;
  self = signal.Connect([&] {
    heard.push_back("self");
    // The callback still uses its captures after this, so the callable has to survive until it
    // returns.
    self.reset();  // leaves from inside its own call
    other.Disconnect();
    later = signal.Connect([&] { heard.push_back("later"); });
  });
  other = signal.Connect([&] { heard.push_back("other"); });
  signal.Emit();
  EXPECT_THAT(heard, ElementsAre("self")) << "the one who left is not called, the newcomer waits";
  signal.Emit();
  EXPECT_THAT(heard, ElementsAre("self", "later"));
}

TEST(SignalTest, AConnectionMayOutliveItsSignalAndACopyIsEmpty) {
  Connection survivor;
  {
    Signal<> signal;
    survivor = signal.Connect([] {});
    // Copying does not share the subscription: the copy starts empty and survivor keeps the link.
    const Connection copy(survivor);
    EXPECT_FALSE(copy.IsConnected());
    EXPECT_TRUE(survivor.IsConnected());
  }
  EXPECT_FALSE(survivor.IsConnected());
  survivor.Disconnect();
}

TEST(SignalTest, ASubscriberMayDestroyTheSignalWhileItEmits) {
  auto owned = std::make_unique<Signal<int>>();
  std::vector<int> heard;
  Connection first = owned->Connect([&](int value) {
    heard.push_back(value);
    // Destroys the signal inside its own Emit. The emit under way must still reach the second
    // subscriber, which adds 1 * 10.
    owned.reset();
  });
  Connection second = owned->Connect([&](int value) { heard.push_back(value * 10); });
  owned->Emit(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));
  EXPECT_FALSE(first.IsConnected());
}

}  // namespace
}  // namespace engine
