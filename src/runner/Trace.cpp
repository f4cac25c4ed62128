/*
 * Writes a run as JSON, one event a line, each stamped with game time and frame. Stage, scene,
 * journal and log events arrive through callbacks set up in the constructor and are written as
 * they happen, while EndFrame polls for device requests, changed fields and poses. Most lines pass
 * through Emit, which first writes the waiting device requests to keep the order of events. End
 * writes the closing line, so it belongs after the last frame. Without a stream nothing is
 * written, but the last values and the stage's end are still noted.
 */
#include "runner/Trace.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/NullVibrationDevice.h"
#include "engine/render/Camera.h"
#include "engine/scene/HandleTable.h"

namespace runner {

namespace {

// Written as it reads: no reference, asset or list whose text could change
// while the value stays.
bool IsPlain(const engine::FieldValue& value) {
  return value.As<bool>() != nullptr || value.As<int>() != nullptr || value.As<float>() != nullptr ||
         value.As<std::string>() != nullptr || value.As<engine::Vector2>() != nullptr ||
         value.As<engine::Vector3>() != nullptr || value.As<engine::Color>() != nullptr;
}

// Keeps a pose from slipping a frame when the clock's sum lands a hair short
// of a whole interval.
constexpr double kPoseSlack = 1e-9;

bool IsReservedKey(std::string_view key) { return key == "t" || key == "frame" || key == "event"; }

TraceJson JournalValue(const engine::JournalEntry::Value& value) {
  // Floats take the same route as the trace's other numbers; the remaining types turn into JSON
  // directly.
  if (const auto* number = std::get_if<float>(&value)) return TraceNumber(*number);
  return std::visit([](const auto& plain) { return TraceJson(plain); }, value);
}

}  // namespace

Trace::Trace(engine::Engine& engine, std::ostream* out, TraceOptions options, PopupSource popups)
    : engine_(engine), out_(out), options_(std::move(options)), popupSource_(std::move(popups)) {
  engine::Scene& scene = engine.GetScene();
  stageLoaded_ = engine.GetStages().StageLoaded().Connect([this](const std::string& name) { OnStageLoaded(name); });
  activityChanged_ = scene.ActivityChanged().Connect(
      [this](engine::SceneObject& object, bool active) { OnActivityChanged(object, active); });
  destroyed_ = scene.Destroyed().Connect([this](engine::SceneObject& object) { OnDestroyed(object); });
  journal_ = engine.GetJournal().Entries().Connect([this](const engine::JournalEntry& entry) { OnJournal(entry); });
  logSink_ = engine.GetLog().AddSink(
      [this](engine::LogLevel level, std::string_view text) { OnLog(engine::LogLevelName(level), text); });
}

// The sink captures this trace, so it must leave the log before the trace goes. The engine
// therefore has to outlive the trace.
Trace::~Trace() { engine_.GetLog().RemoveSink(logSink_); }

void Trace::EndFrame() {
  WriteDeviceRequests();
  SampleTracedFields();
  WritePoseWhenDue();
}

void Trace::End() {
  // Requests made after the last EndFrame still come before the closing line.
  WriteDeviceRequests();
  TraceJson line = Line("end");
  line["seconds"] = TraceNumber(engine_.GetTime().Now());
  line["frames"] = engine_.GetTime().FrameCount();
  line["stageEnded"] = stageEnded_;
  Emit(line);
  // Flushing brings out write errors that the buffer still hides, so Failed tells the most when
  // asked after End.
  if (out_ != nullptr) out_->flush();
}

bool Trace::Failed() const { return out_ != nullptr && !out_->good(); }

void Trace::OnStageLoaded(const std::string& name) {
  TraceJson line = Line("stage");
  line["name"] = name;
  Emit(line);
  // Everything is sampled afresh: a new stage's first values are news even
  // where an object that survived the load kept its own.
  watches_.clear();
  // The popups are asked for once per stage load; with no source the list is empty and no popup
  // line is written.
  popups_ = popupSource_ ? popupSource_() : std::vector<engine::Handle>{};
  for (engine::SceneObject* root : engine_.GetScene().Roots()) {
    for (const engine::SceneObject* object : engine::SubtreeOf(*root)) {
      // Inactive objects are passed over here and picked up by OnActivityChanged once they turn
      // active.
      if (object->ActiveInHierarchy()) WatchTracedComponents(*object);
    }
  }
}

// One change can give two lines: a popup that also matches an object filter is written as "popup"
// and then as "activated" or "deactivated".
void Trace::OnActivityChanged(engine::SceneObject& object, bool active) {
  if (active) WatchTracedComponents(object);
  if (std::find(popups_.begin(), popups_.end(), object.GetHandle()) != popups_.end()) {
    TraceJson line = Line("popup");
    line["path"] = object.Path();
    line["shown"] = active;
    Emit(line);
  }
  if (MatchesAny(options_.objectFilters, object)) WriteObjectEvent(active ? "activated" : "deactivated", object);
}

void Trace::OnDestroyed(engine::SceneObject& object) {
  if (MatchesAny(options_.objectFilters, object)) WriteObjectEvent("destroyed", object);
}

void Trace::WriteObjectEvent(std::string_view event, const engine::SceneObject& object) {
  TraceJson line = Line(event);
  line["path"] = object.Path();
  line["tag"] = object.Tag();
  Emit(line);
}

void Trace::OnJournal(const engine::JournalEntry& entry) {
  // Stays set once seen, for End to report.
  if (entry.event == "stageEnd") stageEnded_ = true;
  TraceJson line = Line(entry.event);
  for (const auto& [key, value] : entry.fields) {
    // The line's own keys cannot be taken over by an entry's fields.
    if (!IsReservedKey(key)) line[key] = JournalValue(value);
  }
  Emit(line);
}

void Trace::OnLog(std::string_view level, std::string_view text) {
  TraceJson line = Line("log");
  line["level"] = level;
  line["text"] = text;
  Emit(line);
}

void Trace::WatchTracedComponents(const engine::SceneObject& object) {
  for (const auto& component : object.Components()) {
    const engine::ComponentType& type = component->Type();
    if (!type.HasTracedFields()) continue;
    const engine::Handle handle = component->GetHandle();
    // An object can be activated many times; a second watch on the same component would write each
    // of its changes twice.
    const bool watched = std::any_of(watches_.begin(), watches_.end(),
                                     [handle](const Watch& watch) { return watch.component == handle; });
    if (watched) continue;
    // Slots are kept for traced fields only. If the first and third of three fields are traced,
    // there are two slots and the third field uses slot 1, the order in which Sample counts.
    const auto traced = std::count_if(type.Fields().begin(), type.Fields().end(),
                                      [](const auto& field) { return !field.schema.traceEvent.empty(); });
    const auto fields = static_cast<std::size_t>(traced);
    watches_.push_back(
        Watch{handle, std::vector<std::optional<TraceJson>>(fields), std::vector<engine::FieldValue>(fields)});
  }
}

void Trace::SampleTracedFields() {
  // A watch whose component is gone leaves the list.
  std::erase_if(watches_, [this](Watch& watch) { return !Sample(watch); });
}

// False means that the component no longer exists and its watch can go. One that is merely not
// running keeps its watch and last values, so resuming with the same values writes nothing new.
bool Trace::Sample(Watch& watch) {
  auto* component =
      static_cast<engine::Component*>(engine::HandleTable::Resolve(watch.component, engine::HandleKind::Component));
  if (component == nullptr) return false;
  if (!component->IsRunning()) return true;
  std::size_t index = 0;
  for (const engine::FieldDeclaration& field : component->Type().Fields()) {
    if (field.schema.traceEvent.empty()) continue;
    engine::FieldValue read = field.get(*component);
    engine::FieldValue& lastRead = watch.lastRead[index];
    // The index moves on here, before either skip below, so that an unchanged field still uses up
    // its slot and the next one finds its own.
    std::optional<TraceJson>& last = watch.last[index++];
    // A reference is written by what it points at, which may go while the
    // reference stays: only plain values are taken as unchanged unread.
    if (IsPlain(read) && read == lastRead) continue;
    TraceJson value = TraceFieldValue(read, field.schema.type);
    lastRead = std::move(read);
    // Only a change in the written form makes a line. A reference gets this far each frame and
    // stops here while its text stays the same.
    if (last && *last == value) continue;
    TraceJson line = Line(field.schema.traceEvent);
    line["object"] = component->Object().Path();
    line["value"] = value;
    Emit(line);
    NoteValue(field.schema.traceEvent, value);
    last = std::move(value);
  }
  return true;
}

// Values are kept by event name, not by object: when two objects trace the same event, the one
// sampled last wins. A list with a linear search keeps the order in which events were first seen.
void Trace::NoteValue(const std::string& event, const TraceJson& value) {
  const auto found = std::find_if(lastValues_.begin(), lastValues_.end(),
                                  [&event](const auto& entry) { return entry.first == event; });
  if (found != lastValues_.end()) {
    found->second = value;
  } else {
    lastValues_.emplace_back(event, value);
  }
}

void Trace::WritePoseWhenDue() {
  const double interval = options_.poseInterval;
  // Written as a negation so that NaN, which fails every comparison, turns poses off just as zero
  // and negative intervals do.
  if (!(interval > 0) || !std::isfinite(interval)) return;
  const double now = engine_.GetTime().Now() + kPoseSlack;
  if (now < nextPoseAt_) return;
  // Kept in seconds, not as a count: a tiny interval makes counts no
  // integer holds.
  nextPoseAt_ = (std::floor(now / interval) + 1) * interval;
  TraceJson line = Line("pose");
  const engine::SceneObject* player = engine_.GetScene().FindWithTag("Player");
  // With no player, or no camera below, the key is simply left out.
  if (player != nullptr) line["player"] = TraceVector(player->GetTransform().Position());
  const engine::Camera* camera = engine::Camera::Main(engine_);
  if (camera != nullptr) {
    const engine::Transform& transform = camera->GetTransform();
    line["camera"] = {{"position", TraceVector(transform.Position())},
                      {"rotation", TraceVector(transform.EulerAngles())},
                      {"fieldOfView", TraceNumber(camera->fieldOfView)}};
  }
  // With filters set the key is present even if nothing matches, as an empty array.
  if (!options_.poseFilters.empty()) line["objects"] = PosesOfMatchingObjects();
  // Nothing to show: no line.
  if (player != nullptr || camera != nullptr || !options_.poseFilters.empty()) Emit(line);
}

// Active objects only: a hidden one has no placement to watch.
TraceJson Trace::PosesOfMatchingObjects() const {
  TraceJson poses = TraceJson::array();
  // The lambda receives itself as an argument because it cannot call itself by name.
  const auto visit = [&](const auto& self, const engine::SceneObject& object) -> void {
    // Returning here also skips the children, which cannot be active under an inactive parent.
    if (!object.ActiveInHierarchy()) return;
    if (MatchesAny(options_.poseFilters, object)) {
      const engine::Transform& transform = object.GetTransform();
      poses.push_back({{"path", object.Path()},
                       {"position", TraceVector(transform.Position())},
                       {"rotation", TraceVector(transform.EulerAngles())},
                       {"scale", TraceVector(transform.LocalScale())}});
    }
    for (const engine::SceneObject* child : object.Children()) self(self, *child);
  };
  for (const engine::SceneObject* root : engine_.GetScene().Roots()) visit(visit, *root);
  return poses;
}

// The two counters remember how much of each list has been written, so this can be called at any
// point and writes each request once. It uses Write because Emit calls this method and would
// recurse.
void Trace::WriteDeviceRequests() {
  // Any other kind of device gives a null pointer here, and no vibration lines are written.
  if (const auto* vibration = dynamic_cast<const engine::NullVibrationDevice*>(&engine_.GetVibration())) {
    const auto& requests = vibration->Requests();
    for (; vibrationsWritten_ < requests.size(); ++vibrationsWritten_) {
      TraceJson line = Line("vibrate");
      line["ms"] = requests[vibrationsWritten_].milliseconds;
      Write(line);
    }
  }
  if (const engine::NullAudioBackend* audio = engine_.GetAudio().Recorder()) {
    const auto& events = audio->Events();
    for (; soundEventsRead_ < events.size(); ++soundEventsRead_) WriteSoundEvent(events[soundEventsRead_]);
  }
}

// Starts and stops are what a listener hears begin and break off; a voice
// that plays to its end just goes.
void Trace::WriteSoundEvent(const engine::AudioEvent& event) {
  switch (event.kind) {
    case engine::AudioEventKind::Start: {
      // A stop line takes its clip from this map, so the clip is remembered by voice from the
      // start on.
      playingClips_[event.voice] = event.clip;
      TraceJson line = Line("sound");
      line["clip"] = event.clip;
      line["loop"] = event.loop;
      line["volume"] = TraceNumber(event.volume);
      Write(line);
      return;
    }
    case engine::AudioEventKind::Stop: {
      const auto playing = playingClips_.find(event.voice);
      // A voice with no remembered start has no clip to name and gives no line.
      if (playing == playingClips_.end()) return;
      TraceJson line = Line("soundStop");
      line["clip"] = playing->second;
      Write(line);
      playingClips_.erase(playing);
      return;
    }
    // Forgetting the voice means that a stop coming after its natural end writes nothing.
    case engine::AudioEventKind::End: playingClips_.erase(event.voice); return;
    default: return;
  }
}

TraceJson Trace::Line(std::string_view event) const {
  TraceJson line = TraceJson::object();
  line["t"] = TraceNumber(engine_.GetTime().Now());
  line["frame"] = engine_.GetTime().FrameCount();
  line["event"] = event;
  return line;
}

// If a sound starts and a journal entry follows in the same frame, the sound is written first even
// though it is only polled.
void Trace::Emit(const TraceJson& line) {
  WriteDeviceRequests();
  Write(line);
}

void Trace::Write(const TraceJson& line) {
  // Names and log text need not be valid UTF-8; a bad byte must not stop
  // the run.
  if (out_ != nullptr) *out_ << line.dump(-1, ' ', false, TraceJson::error_handler_t::replace) << '\n';
}

}  // namespace runner
