/*
 * Turns a request into PNG pictures of a stage at chosen game times. ShotCommand first checks the
 * arguments, the input files, the output paths and the drawing surface, and stops at the first
 * check that fails. It then plays the stage headless, while a callback draws the wanted frames and
 * keeps the encoded pictures in memory. Files are written only once each time has its picture, so
 * a run that ends early writes none.
 */
#include "runner/ShotCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

#include "platform/OutputPaths.h"
#include "render/OffscreenRenderer.h"
#include "render/output/PngEncoder.h"
#include "runner/Commands.h"
#include "runner/GameDebugShapes.h"
#include "runner/HeadlessRun.h"
#include "runner/ReportFile.h"
#include "runner/StagePreparation.h"

namespace runner {

namespace {

// Both the run and FrameShowing use this step; if they differed, the callback would pick the wrong
// frames.
constexpr float kFrameTime = 1.0f / 30.0f;
constexpr int kSmallestSide = 16;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The whole text must be one number: "10px" stops short of the end and a value too large for an
// int sets the error, so both give nothing. A negative number does parse, and is left to the range
// check in ParseSize.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Splits at the first 'x': "640x480" gives 640 and 480, while "640x480x2" leaves "480x2" as the
// height, which ParseSide refuses.
std::optional<PictureSize> ParseSize(const std::string& text) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return std::nullopt;
  const std::optional<int> width = ParseSide(std::string_view(text).substr(0, cross));
  const std::optional<int> height = ParseSide(std::string_view(text).substr(cross + 1));
  if (!width || !height) return std::nullopt;
  const auto fits = [](int side) { return side >= kSmallestSide && side <= render::OffscreenRenderer::kLargestSide; };
  if (!fits(*width) || !fits(*height)) return std::nullopt;
  return PictureSize{*width, *height};
}

// The stream's default of six significant digits keeps names short: 12.5 stays "12.5", 2.0 becomes
// "2" and 1.0000001 becomes "1".
std::string FormatSeconds(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// A problem with the request that needs no file, or nothing.
std::optional<std::string> UsageProblem(const ShotRequest& request, const std::vector<std::string>& files) {
  if (!ParseSize(request.size)) {
    return "--size: expected WIDTHxHEIGHT in pixels, each " + std::to_string(kSmallestSide) + " to " +
           std::to_string(render::OffscreenRenderer::kLargestSide) + ", got \"" + request.size + "\"";
  }
  if (!ParseSeed(request.seed)) {
    return "--seed: expected a whole number from 0 to 18446744073709551615, got \"" + request.seed + "\"";
  }
  for (const double time : request.times) {
    // NaN compares false both ways and would slip through the range test alone, hence the check
    // for a finite value.
    if (!std::isfinite(time) || time < 0 || time > kAutoplaySeconds) {
      return "--at: expected seconds from 0 to " + FormatSeconds(kAutoplaySeconds) + ", got " + FormatSeconds(time);
    }
  }
  if (request.outFile.empty()) return "--out: expected a file name, got an empty one";
  // Names are compared, not times: 1.0000001 and 1.0000002 differ but are both written as "1", and
  // the second picture would replace the first.
  if (std::set<std::string>(files.begin(), files.end()).size() != files.size()) {
    return "--at: two times give the same picture name; give each time once";
  }
  if (request.autoplay && request.scriptFile) return "--autoplay and --input both play the stage: choose one";
  return std::nullopt;
}

// A picture written over the stage or the script would destroy what the run
// reads; a sentence naming both, or nothing.
std::optional<std::string> OutputClash(const ShotRequest& request, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (platform::IsSameFile(file, request.stageFile)) return file + ": is the stage; the picture would destroy it";
    if (request.scriptFile && platform::IsSameFile(file, *request.scriptFile)) {
      return file + ": is the input script; the picture would destroy it";
    }
  }
  return std::nullopt;
}

// The frame that shows the time: the first to reach it, and never before
// the first frame.
std::uint64_t FrameShowing(double seconds) { return std::max<std::uint64_t>(1, FramesFor(seconds, kFrameTime)); }

}  // namespace

std::vector<std::string> ShotFileNames(const std::string& outFile, const std::vector<double>& times) {
  if (times.size() <= 1) return {outFile};
  const std::filesystem::path out = outFile;
  std::vector<std::string> names;
  for (const double time : times) {
    std::filesystem::path named = out;
    // The folder stays and only the last extension is split off: shots/out.v2.png at 5 s becomes
    // shots/out.v2-5s.png.
    named.replace_filename(out.stem().string() + "-" + FormatSeconds(time) + "s" + out.extension().string());
    names.push_back(named.string());
  }
  return names;
}

int ShotCommand(const ShotRequest& request, std::ostream& out, std::ostream& errors) {
  // From here on there is at least one time, which the max_element below depends on.
  const std::vector<double> times = request.times.empty() ? std::vector<double>{0} : request.times;
  const std::vector<std::string> files = ShotFileNames(request.outFile, times);
  if (const std::optional<std::string> problem = UsageProblem(request, files)) {
    errors << "gleaner shot: " << *problem << '\n';
    return kExitBroken;
  }
  if (const std::optional<std::string> clash = OutputClash(request, files)) {
    errors << *clash << '\n';
    return kExitBroken;
  }
  if (!IsStageFileName(request.stageFile)) {
    errors << request.stageFile << ": a stage file is NAME.json, the name of letters, digits, '_', '-' and '.'\n";
    return kExitBroken;
  }
  RunSettings settings;
  // Stage and script problems are gathered in one list, so a single call shows both.
  std::vector<content::StageError> problems = StageProblems(request.stageFile);
  if (request.scriptFile) {
    InputScriptResult script = ReadInputScript(*request.scriptFile);
    problems.insert(problems.end(), script.errors.begin(), script.errors.end());
    settings.script = std::move(script.script);
  }
  if (!problems.empty()) {
    PrintProblems(problems, out);
    return kExitBroken;
  }
  // Tried before the run, so that a bad path is known before any time is spent on playing.
  for (const std::string& file : files) {
    if (!CanWriteWholeFile(file)) {
      errors << file << ": the picture cannot be written there\n";
      return kExitBroken;
    }
  }
  // UsageProblem has already parsed the size and the seed, so neither this dereference nor the
  // seed's below can meet an empty optional.
  const PictureSize size = *ParseSize(request.size);
  std::string problem;
  std::unique_ptr<render::OffscreenRenderer> drawing =
      render::OffscreenRenderer::Open(size.width, size.height, problem);
  if (!drawing) {
    errors << "gleaner shot: cannot draw here: " << problem << '\n';
    return kExitBroken;
  }

  settings.seconds = *std::max_element(times.begin(), times.end());
  settings.frameTime = kFrameTime;
  settings.seed = *ParseSeed(request.seed);
  settings.autoplay = request.autoplay;
  const std::filesystem::path stageFile = request.stageFile;
  // A bare file name has an empty parent path, which stands for the current folder.
  settings.stagesFolder = stageFile.has_parent_path() ? stageFile.parent_path() : ".";
  std::vector<std::string> pictures(times.size());
  // The callback needs the run, but the run is built from the settings that hold the callback. The
  // pointer breaks that circle and must be set before the stage is loaded or played.
  HeadlessRun* running = nullptr;
  // Captures locals by reference; they are declared before the run, so they outlive it.
  settings.everyFrame = [&] {
    engine::Engine& engine = running->GetEngine();
    const std::uint64_t frame = engine.GetTime().FrameCount();
    for (std::size_t i = 0; i < times.size(); ++i) {
      // The loop goes on after a match, since several times can share a frame: 0 and 0.01 s both
      // show frame 1, and each gets its own picture.
      if (FrameShowing(times[i]) != frame) continue;
      if (request.debugDraw) drawing->Renderer().SetDebugDraw(true, GameDebugShapes(engine));
      pictures[i] = render::EncodePng(size.width, size.height, drawing->Draw(engine));
    }
  };
  // At least the first frame, which a shot at 0 s shows.
  settings.seconds = std::max(settings.seconds, static_cast<double>(kFrameTime));
  HeadlessRun run(std::move(settings));
  running = &run;
  // Set before the stage loads, so that anything reading the screen size while loading sees that
  // of the picture.
  run.GetEngine().GetDisplay().SetScreenSize(size.width, size.height);
  if (!LoadStageOrSay(run, request.stageFile, errors)) return kExitBroken;
  const RunSummary summary = run.Run();
  for (std::size_t i = 0; i < times.size(); ++i) {
    // An empty picture means that its frame never came. All are checked before the first file is
    // written.
    if (pictures[i].empty()) {
      errors << "gleaner shot: --at " << FormatSeconds(times[i]) << ": the run ended at "
             << FormatSeconds(summary.simulatedSeconds) << " s, before that time\n";
      return kExitBroken;
    }
  }
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!WriteWholeFile(files[i], pictures[i])) {
      errors << files[i] << ": writing the picture failed\n";
      return kExitBroken;
    }
    // A name is listed only after its file has been written.
    out << files[i] << '\n';
  }
  return 0;
}

}  // namespace runner
