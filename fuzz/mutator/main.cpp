// Plays mutants of stage files under the build's sanitizers: each is
// checked as `gleaner sim` checks a stage, and one that passes is played a
// few game seconds, by the bot where the stage has a player. Mutant K of a
// seed is always the same, so `--only K` replays a finding and `--keep`
// writes it out as a fixture.
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mutator/StageMutations.h"
#include "runner/Commands.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::vector<std::string> stages;
  std::uint64_t seed = 1;
  int mutants = 1000;
  double wallSeconds = 120;  // no mutant starts after this
  double playSeconds = 3;
  unsigned mutantLimit = 90;  // wall seconds one mutant may take, checked and played
  std::optional<int> only;
  std::optional<std::string> keepFolder;
};

struct Tally {
  int made = 0;
  int refused = 0;
  int played = 0;
};

// Changes at most three places, so a refusal rarely hides the others.
constexpr int kMostChanges = 3;

// A mutant that takes too long hangs or eats memory slower than the
// sanitizer's limit notices; the line before names it.
extern "C" void OnMutantTooLong(int) {
  constexpr char kMessage[] = "  this mutant took too long: a hang, or a build that never ends\n";
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, kMessage, sizeof kMessage - 1);
  _exit(EXIT_FAILURE);
}

std::uint64_t MutantSeed(std::uint64_t seed, int index) {
  return seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index) + 1;
}

mutator::Json ReadStage(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return mutator::Json::parse(in);
}

bool HasPlayer(const mutator::Json& document) {
  return document.dump().find(R"("type":"PlayerController")") != std::string::npos;
}

void Write(const fs::path& file, const mutator::Json& document) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << document.dump(1) << '\n';
}

fs::path FreshFolder() {
  std::string name = (fs::temp_directory_path() / "gleaner-mutants-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder for the mutants");
  return name;
}

class MutantRunner {
 public:
  explicit MutantRunner(Options options) : options_(std::move(options)), folder_(FreshFolder()) {
    for (const std::string& stage : options_.stages) documents_.push_back(ReadStage(stage));
  }
  ~MutantRunner() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  MutantRunner(const MutantRunner&) = delete;
  MutantRunner& operator=(const MutantRunner&) = delete;

  // False at the first mutant that neither refused nor played.
  bool Run() {
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const int first = options_.only.value_or(0);
    const int end = options_.only ? first + 1 : options_.mutants;
    for (int index = first; index < end && elapsed() < options_.wallSeconds; ++index) {
      if (!RunMutant(index)) return false;
    }
    std::cout << "stage mutants (seed " << options_.seed << "): " << tally_.made << " in "
              << static_cast<int>(elapsed()) << " s, " << tally_.refused << " refused, " << tally_.played
              << " played " << options_.playSeconds << " s each\n";
    return true;
  }

 private:
  bool RunMutant(int index) {
    const std::size_t which = static_cast<std::size_t>(index) % documents_.size();
    const fs::path original = options_.stages[which];
    const std::uint64_t seed = MutantSeed(options_.seed, index);
    const int changes = 1 + static_cast<int>(seed % kMostChanges);
    const mutator::Mutant mutant = mutator::Mutate(documents_[which], seed, changes);
    ++tally_.made;
    std::cout << "#" << index << " " << original.filename().string() << ": " << mutant.changes << std::endl;
    if (options_.keepFolder) Keep(original, index, mutant);

    const fs::path file = folder_ / original.filename();
    Write(file, mutant.document);
    runner::SimRequest request;
    request.stageFile = file.string();
    request.seconds = options_.playSeconds;
    request.autoplay = HasPlayer(mutant.document);
    std::ostringstream out;
    std::ostringstream errors;
    alarm(options_.mutantLimit);
    const int code = runner::SimCommand(request, out, errors);
    alarm(0);
    if (code == runner::kExitBroken && errors.str().empty()) {
      ++tally_.refused;
      return true;
    }
    if (code == 0) {
      ++tally_.played;
      return true;
    }
    std::cout << "  exit " << code << "\n" << out.str() << errors.str();
    return false;
  }

  void Keep(const fs::path& original, int index, const mutator::Mutant& mutant) const {
    fs::create_directories(*options_.keepFolder);
    const std::string name = original.stem().string() + "-seed" + std::to_string(options_.seed) + "-" +
                             std::to_string(index) + ".json";
    Write(fs::path(*options_.keepFolder) / name, mutant.document);
  }

  Options options_;
  fs::path folder_;
  std::vector<mutator::Json> documents_;
  Tally tally_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app("Plays mutants of stage files, checked first as gleaner sim checks them");
  app.add_option("STAGES", options.stages, "Stage files to mutate")->required()->check(CLI::ExistingFile);
  app.add_option("--seed", options.seed, "Picks the mutants")->capture_default_str();
  app.add_option("--mutants", options.mutants, "How many to make at most")->capture_default_str();
  app.add_option("--seconds", options.wallSeconds, "Wall seconds after which no mutant starts")->capture_default_str();
  app.add_option("--play", options.playSeconds, "Game seconds each accepted mutant plays")->capture_default_str();
  app.add_option("--only", options.only, "Only mutant K of the seed");
  app.add_option("--keep", options.keepFolder, "Write each mutant into this folder");
  app.add_option("--limit", options.mutantLimit, "Wall seconds one mutant may take")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  std::signal(SIGALRM, OnMutantTooLong);
  MutantRunner mutants(std::move(options));
  return mutants.Run() ? 0 : 1;
}
