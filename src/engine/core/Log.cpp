/*
 * Formats a log line for standard error and passes the bare level and text on to the registered
 * sinks.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "unknown";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (echoToStandardError_) {
    const std::string_view name = LogLevelName(level);
    // A string_view need not end in a zero byte, so each length goes in as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
                 text.data());
  }
  for (const auto& entry : sinks_) {
    entry.second(level, text);
  }
}

int Log::AddSink(Sink sink) {
  const int id = nextSinkId_++;
  sinks_.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  // An unknown id removes nothing.
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
