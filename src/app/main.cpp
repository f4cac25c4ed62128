#include <cstdio>
#include <cstring>

// The command line grows subcommands (check, sim, play) as the runner lands;
// for now it only answers who it is.
namespace {

constexpr const char* kUsage =
    "usage: gleaner [--help] [--version]\n";

int PrintUsage(std::FILE* out, int status) {
  std::fputs(kUsage, out);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return PrintUsage(stdout, 0);
  if (std::strcmp(argv[1], "--version") == 0) {
    std::puts("gleaner 0.1.0");
    return 0;
  }
  if (std::strcmp(argv[1], "--help") == 0) return PrintUsage(stdout, 0);
  std::fprintf(stderr, "gleaner: unknown argument '%s'\n", argv[1]);
  return PrintUsage(stderr, 2);
}
