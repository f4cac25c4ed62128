#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace runner {

struct ShotRequest {
  std::string stageFile;
  std::vector<double> times;  // game seconds; none: the first frame
  std::string seed = "1";
  std::optional<std::string> scriptFile;
  bool autoplay = false;
  std::string size = "1080x1920";  // WIDTHxHEIGHT in pixels
  bool debugDraw = false;
  std::string outFile;
};

// The picture files a shot writes: `outFile` itself for one time, else one
// a time, named by it: out.png at 12.5 s is out-12.5s.png.
std::vector<std::string> ShotFileNames(const std::string& outFile, const std::vector<double>& times);

// Plays the stage as `gleaner sim` would (1/30 s frames, no trace) and draws
// the frame at each time into a PNG file. A broken stage or script is
// printed to `out` as check prints it; bad usage, a time the run does not
// reach, a path that cannot be written and a machine that cannot draw go to
// `errors`, and then no file is written at all. The files written are
// listed on `out`.
int ShotCommand(const ShotRequest& request, std::ostream& out, std::ostream& errors);

}  // namespace runner
