#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Signal.h"
#include "engine/scene/Handle.h"
#include "runner/ObjectFilter.h"
#include "runner/TraceValue.h"

namespace engine {
struct AudioEvent;
class Component;
class Engine;
class SceneObject;
struct JournalEntry;
}  // namespace engine

namespace runner {

struct TraceOptions {
  // Seconds between pose lines; 0 writes none.
  double poseInterval = 1;
  // Objects whose activation and destruction are written; none by default.
  std::vector<ObjectFilter> objectFilters;
  // Objects whose placement each pose line carries; none by default.
  std::vector<ObjectFilter> poseFilters;
};

// Writes what happens in a run as JSON lines, one event a line, in the
// order it happens: {"t": 1.2333, "frame": 37, "event": "...", ...}. The
// same stage, seed, frame time and script give the same bytes. Without an
// output it only gathers what the summary reports.
class Trace {
 public:
  // The objects of the stage just loaded that are popups.
  using PopupSource = std::function<std::vector<engine::Handle>()>;

  Trace(engine::Engine& engine, std::ostream* out, TraceOptions options, PopupSource popups = {});
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // After each frame: changed traced fields, device requests and the pose.
  void EndFrame();
  // The last line, then a flush, so Failed() tells whether all got out.
  void End();
  // A line could not be written (a full disk, a closed pipe): the trace is
  // cut short and what follows would be lost.
  bool Failed() const;

  // Each traced event's latest value, in the order first written.
  const std::vector<std::pair<std::string, TraceJson>>& LastValues() const { return lastValues_; }
  // A "stageEnd" journal entry was recorded.
  bool StageEnded() const { return stageEnded_; }

 private:
  struct Watch {
    engine::Handle component;
    std::vector<std::optional<TraceJson>> last;  // per traced field, in declaration order
    // The same fields as read, so a plain value that has not changed costs
    // no conversion.
    std::vector<engine::FieldValue> lastRead;
  };

  void OnStageLoaded(const std::string& name);
  void OnActivityChanged(engine::SceneObject& object, bool active);
  void OnDestroyed(engine::SceneObject& object);
  void OnJournal(const engine::JournalEntry& entry);
  void OnLog(std::string_view level, std::string_view text);
  void WatchTracedComponents(const engine::SceneObject& object);
  void SampleTracedFields();
  bool Sample(Watch& watch);
  void WritePoseWhenDue();
  void WriteDeviceRequests();
  void WriteSoundEvent(const engine::AudioEvent& event);
  TraceJson PosesOfMatchingObjects() const;
  void WriteObjectEvent(std::string_view event, const engine::SceneObject& object);
  TraceJson Line(std::string_view event) const;
  // Device requests made before it are written first, so lines keep the
  // order things happened in.
  void Emit(const TraceJson& line);
  void Write(const TraceJson& line);
  void NoteValue(const std::string& event, const TraceJson& value);

  engine::Engine& engine_;
  std::ostream* out_;
  TraceOptions options_;
  PopupSource popupSource_;
  std::vector<engine::Handle> popups_;
  std::vector<Watch> watches_;  // in the order found
  std::vector<std::pair<std::string, TraceJson>> lastValues_;
  std::size_t vibrationsWritten_ = 0;
  std::size_t soundEventsRead_ = 0;
  std::map<engine::VoiceId, std::string> playingClips_;  // by voice, until it stops or ends
  double nextPoseAt_ = 0;                                // game seconds
  bool stageEnded_ = false;
  int logSink_ = 0;
  engine::Connection stageLoaded_;
  engine::Connection activityChanged_;
  engine::Connection destroyed_;
  engine::Connection journal_;
};

}  // namespace runner
