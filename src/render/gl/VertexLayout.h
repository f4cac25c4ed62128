#pragma once

#include <array>

namespace render {

// Where every shader finds its inputs (layout(location = N) in GLSL).
namespace attribute {
inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;
inline constexpr int kUv = 2;
inline constexpr int kColor = 3;
// Per instance: the model matrix's four columns, then InstanceData's vectors.
inline constexpr int kModel = 4;
inline constexpr int kInstanceColor = 8;
inline constexpr int kInstanceExtra = 9;
inline constexpr int kInstanceParams = 10;
inline constexpr int kInstanceCenter = 11;
}  // namespace attribute

// One vertex as uploaded: position, normal, uv, linear RGBA colour.
struct Vertex {
  std::array<float, 3> position;
  std::array<float, 3> normal;
  std::array<float, 2> uv;
  std::array<float, 4> color;
};

// One drawn renderer's own values, read by its shader per instance.
struct InstanceData {
  std::array<float, 16> model;
  std::array<float, 4> color;   // the main colour (sRGB as authored)
  std::array<float, 4> extra;   // a second colour: grass roots, emission
  std::array<float, 4> params;  // grass: cut height, highlight, cut time, cut power
  std::array<float, 4> center;  // grass: the cut's centre
};

}  // namespace render
