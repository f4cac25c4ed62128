#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

struct LoggedLine {
  LogLevel level;
  std::string text;
};

// Records what a Log writes while in scope. Quiets the standard error echo
// meanwhile so expected warnings don't clutter test output.
class LogCapture {
 public:
  explicit LogCapture(Log& log, bool quietStandardError = true) : log_(log), echoWas_(log.EchoesToStandardError()) {
    sinkId_ = log_.AddSink([this](LogLevel level, std::string_view text) {
      lines_.push_back({level, std::string(text)});
    });
    if (quietStandardError) {
      log_.SetEchoToStandardError(false);
    }
  }
  ~LogCapture() {
    log_.RemoveSink(sinkId_);
    log_.SetEchoToStandardError(echoWas_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LoggedLine>& Lines() const { return lines_; }

  // True when a line of this level contains the text.
  bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  int Count(LogLevel level, std::string_view text = {}) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LoggedLine& line) {
      return line.level == level && line.text.find(text) != std::string::npos;
    }));
  }

 private:
  Log& log_;
  bool echoWas_;
  int sinkId_ = 0;
  std::vector<LoggedLine> lines_;
};

}  // namespace engine::test
