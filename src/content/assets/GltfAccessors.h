#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/assets/TinyGltf.h"

namespace content {

// No accessor a mesh may take holds more elements than this; its bytes are
// checked against this before anything is read.
inline constexpr std::size_t kMostAccessorElements = 3u * 131072u;

// What an attribute may be stored as: its number of components (one of
// `sizes`), and whether whole numbers scaled to 0..1 may stand for floats.
struct AccessorRule {
  const char* what;  // "POSITION", for messages
  std::initializer_list<int> sizes;
  bool normalizedIntegers;
};

// An accessor's elements as floats, `components` per element; or the
// reason it cannot be read (a type the rule refuses, bytes outside its
// buffer view or buffer, a sparse accessor).
struct AccessorFloats {
  std::vector<float> values;
  int components = 0;
  std::string problem;
};
AccessorFloats ReadFloats(const tinygltf::Model& model, int accessor, const AccessorRule& rule);

struct AccessorIndices {
  std::vector<std::uint32_t> values;
  std::string problem;
};
// Scalar unsigned bytes, shorts or ints.
AccessorIndices ReadIndices(const tinygltf::Model& model, int accessor);

}  // namespace content
