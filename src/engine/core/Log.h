#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// Every line goes to each sink in the order they were added, and, unless
// turned off, to standard error as "[level] text".
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink; ids are never reused. A sink must not add
  // or remove sinks while it is being called.
  int AddSink(Sink sink);
  void RemoveSink(int id);

  void SetEchoToStandardError(bool echo) { echoToStandardError_ = echo; }
  bool EchoesToStandardError() const { return echoToStandardError_; }

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSinkId_ = 1;
  bool echoToStandardError_ = true;
};

}  // namespace engine
