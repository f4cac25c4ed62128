/*
 * Reads a whole file into a string and splits trace text into parsed JSON lines, so that tests can
 * compare or search a trace.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

// Binary mode keeps the bytes unchanged for exact comparison. A file that can't be opened gives an
// empty string, not an error.
inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A trace file's lines, one JSON object each.
inline std::vector<nlohmann::json> TraceLines(const std::string& trace) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(trace);
  // A blank or malformed line makes the parser throw; a final newline adds no extra line.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace game::testing
