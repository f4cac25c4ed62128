/*
 * Plays the meadow stage with the bot once for each seed and compares the trace with hashes kept
 * in a text file. The trace is cut into groups of a hundred frames with one hash each, so a
 * mismatch tells roughly when the run first went another way. With the repin variable set, the
 * test writes the new hashes to the file instead of comparing them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/StageTestSupport.h"
#include "runner/Commands.h"

namespace game::testing {
namespace {

// The bot's meadow runs, pinned: a change in anything the game does moves
// some trace line and so the hash of its hundred frames. Under the
// sanitizers a run takes some thirty times as long, so that build checks
// seed 1 only (against the same pins: traces match between the builds).
#ifdef GLEANER_SANITIZED_TESTS
constexpr std::uint64_t kCheckedSeeds[] = {1};
#else
constexpr std::uint64_t kCheckedSeeds[] = {1, 2, 3};
#endif
constexpr std::uint64_t kFramesPerHash = 100;
// Under a frame, so every frame writes a pose line.
constexpr double kPoseInterval = 0.02;
// Only its presence counts: set to any value, even an empty one, it turns the test into a rewrite
// of the pins.
const char* const kRepinVariable = "GLEANER_REPIN_MEADOW";

std::filesystem::path PinsFile() { return content::testing::SourceRoot() / "tests/game/fixtures/meadow-pins.txt"; }

// The first frame of each hundred, and the hash of their lines.
using FrameHashes = std::map<std::uint64_t, std::uint64_t>;

std::uint64_t Fnv1a(std::uint64_t hash, const std::string& bytes) {
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would make
  // the hash depend on the platform.
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
  return hash;
}

// Every line is {"t":..,"frame":N,...}.
std::uint64_t FrameOf(const std::string& line) {
  const std::size_t at = line.find("\"frame\":");
  // 8 is the length of "frame": with its quotes and colon, so the number starts right there.
  return at == std::string::npos ? 0 : std::stoull(line.substr(at + 8));
}

FrameHashes HashesOf(std::istream& trace) {
  FrameHashes hashes;
  for (std::string line; std::getline(trace, line);) {
    // Integer division rounds down to the group's start: frame 257 gives 257 / 100 * 100 = 200.
    const std::uint64_t first = FrameOf(line) / kFramesPerHash * kFramesPerHash;
    // The start value is set only for a group's first line; later lines find the entry and carry
    // its hash on.
    auto [entry, added] = hashes.try_emplace(first, 0xcbf29ce484222325ull);
    // getline drops the newline. Putting it back makes the line breaks count, so "ab", "c" and
    // "a", "bc" hash differently.
    entry->second = Fnv1a(entry->second, line + '\n');
  }
  return hashes;
}

std::string Hex(std::uint64_t hash) {
  std::ostringstream text;
  text << std::hex << std::setw(16) << std::setfill('0') << hash;
  return text.str();
}

// The pins of every seed; lines "SEED FIRST-FRAME HASH" after the comment.
std::map<std::uint64_t, FrameHashes> ReadPins() {
  std::map<std::uint64_t, FrameHashes> pins;
  // A file that can't be opened gives no pins at all, so a repin can also start from nothing.
  std::ifstream in(PinsFile());
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    std::uint64_t seed = 0;
    std::uint64_t first = 0;
    std::string hash;
    fields >> seed >> first >> hash;
    // A line without a readable hash makes stoull throw, so a damaged pin fails the test and isn't
    // passed over.
    pins[seed][first] = std::stoull(hash, nullptr, 16);
  }
  return pins;
}

std::string CommentOfPins() {
  std::ifstream in(PinsFile());
  std::string comment;
  // Stops at the first line that isn't a comment, so only the block at the top survives a rewrite.
  for (std::string line; std::getline(in, line) && line.starts_with('#');) comment += line + '\n';
  return comment;
}

void WritePins(const std::map<std::uint64_t, FrameHashes>& pins) {
  // Must be read before the file is opened for writing, as that empties it.
  const std::string comment = CommentOfPins();
  std::ofstream out(PinsFile(), std::ios::trunc);
  out << comment;
  for (const auto& [seed, hashes] : pins) {
    for (const auto& [first, hash] : hashes) out << seed << ' ' << first << ' ' << Hex(hash) << '\n';
  }
}

// "frames 300-399 differ first: pinned ..., now ..."; empty when alike.
std::string FirstDifference(const FrameHashes& pinned, const FrameHashes& now) {
  auto a = pinned.begin();
  auto b = now.begin();
  // Both maps are sorted by first frame, so walking them in step stops at the earliest group that
  // differs or that one side lacks.
  for (; a != pinned.end() && b != now.end(); ++a, ++b) {
    if (a->first != b->first || a->second != b->second) break;
  }
  if (a == pinned.end() && b == now.end()) return {};
  // When one side has run out, the other's group is the one to report; otherwise it is the lower
  // of the two. With 300 pinned and 400 now, the message names frames 300-399 and shows "no lines"
  // for now.
  const std::uint64_t first = a == pinned.end() ? b->first : b == now.end() ? a->first : std::min(a->first, b->first);
  const auto shown = [first](const FrameHashes& hashes) {
    const auto found = hashes.find(first);
    return found == hashes.end() ? std::string("no lines") : Hex(found->second);
  };
  return "frames " + std::to_string(first) + "-" + std::to_string(first + kFramesPerHash - 1) +
         " differ first: pinned " + shown(pinned) + ", now " + shown(now);
}

class MeadowPinnedTest : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  FrameHashes Play(std::uint64_t seed) {
    runner::SimRequest request;
    request.stageFile = (content::testing::SourceRoot() / "stages/meadow.json").string();
    request.autoplay = true;
    request.seconds = runner::kAutoplaySeconds;
    request.seed = std::to_string(seed);
    request.poseInterval = kPoseInterval;
    request.traceFile = (folder_.Path() / "trace.jsonl").string();
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runner::SimCommand(request, out, errors), 0) << out.str() << errors.str();
    // Binary mode, so the hashed bytes are the file's own, with no newline translation.
    std::ifstream trace(*request.traceFile, std::ios::binary);
    return HashesOf(trace);
  }

 private:
  content::testing::StageFolder folder_;
};

TEST_P(MeadowPinnedTest, TheBotPlaysTheMeadowAsPinned) {
  const std::uint64_t seed = GetParam();
  const FrameHashes now = Play(seed);
  std::map<std::uint64_t, FrameHashes> pins = ReadPins();
  if (std::getenv(kRepinVariable) != nullptr) {
    // Only this seed's pins are replaced; the others are written back as read. Each seed rewrites
    // the whole file, so a repin must run its seeds one after another.
    pins[seed] = now;
    WritePins(pins);
    // Skipped, not passed, so that a repin run can't be taken for a check.
    GTEST_SKIP() << "repinned seed " << seed;
  }
  // A seed with no pins gets an empty map here, so its first group is reported as pinned "no
  // lines" and the test fails.
  const std::string difference = FirstDifference(pins[seed], now);
  EXPECT_TRUE(difference.empty()) << "seed " << seed << ": " << difference << "\nThe game behaves otherwise than "
                                  << PinsFile().string() << " pins; if that is meant, see its first lines.";
}

// Names the cases after the seed, Seed1 for 1, and not after its position in the list.
INSTANTIATE_TEST_SUITE_P(Seeds, MeadowPinnedTest, ::testing::ValuesIn(kCheckedSeeds),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace game::testing
