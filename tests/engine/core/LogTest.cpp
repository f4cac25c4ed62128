/*
 * Checks that a Log hands each line to its sinks in the order they were added and echoes it to
 * standard error with a level tag. Sinks and echo are independent: either can be taken away while
 * the other goes on. LogCapture is both tool and subject here; it turns the echo off while it
 * lives and restores it at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

TEST(LogTest, EachLevelReachesTheSinkWithItsText) {
  Log log;
  test::LogCapture capture(log);
  log.Info("loading");
  log.Warning("slow frame");
  log.Error("missing asset");
  log.Write(LogLevel::Warning, "direct");

  ASSERT_EQ(capture.Lines().size(), 4u);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "loading"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "slow frame"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing asset"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "direct"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "loading"));
}

TEST(LogTest, RemovedSinkHearsNothingAndOthersKeepTheirOrder) {
  Log log;
  log.SetEchoToStandardError(false);
  std::vector<std::string> heard;
  const int first =
      log.AddSink([&](LogLevel, std::string_view text) { heard.push_back("first " + std::string(text)); });
  const int second =
      log.AddSink([&](LogLevel, std::string_view text) { heard.push_back("second " + std::string(text)); });
  log.AddSink([&](LogLevel, std::string_view text) { heard.push_back("third " + std::string(text)); });
  EXPECT_NE(first, second);

  log.Info("a");
  // The middle sink is the one removed, to show that its neighbours keep their order.
  log.RemoveSink(second);
  log.RemoveSink(second);  // twice is harmless
  log.Info("b");

  EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a", "third a", "first b", "third b"}));
}

TEST(LogTest, StandardErrorEchoFormatsLevelAndCanBeTurnedOff) {
  // A new Log echoes from the start, so nothing has to be switched on.
  Log log;
  ::testing::internal::CaptureStderr();
  log.Info("hello");
  log.Warning("careful");
  log.Error("broken");
  log.SetEchoToStandardError(false);
  log.Error("silent");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] hello\n[warning] careful\n[error] broken\n");
}

TEST(LogTest, CaptureRestoresEchoAndDetachesWhenItEnds) {
  Log log;
  {
    // The inner scope ends the capture before the log, since its destructor still calls into the
    // log.
    test::LogCapture capture(log);
    EXPECT_FALSE(log.EchoesToStandardError());
  }
  EXPECT_TRUE(log.EchoesToStandardError());
  ::testing::internal::CaptureStderr();
  log.Info("after");  // must not touch the destroyed capture
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] after\n");
}

}  // namespace
}  // namespace engine
