/*
 * Joins shared chunks with short bodies into two depth-only programs, which differ only in where a
 * vertex lands.
 */
#include "render/shaders/ShaderLibrary.h"

namespace render {

namespace {

const char* const kMeshVertex = R"(
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Bent() works on world positions, so aModel comes before it and uViewProjection after.
const char* const kGrassVertex = R"(
void main() {
  vec3 world = Bent((aModel * vec4(aPosition, 1.0)).xyz, HeightAlong(aPosition), CutFade());
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

ShaderSource ShadowShader() {
  return {"Shadow", std::string(chunk::kCommon) + chunk::kMeshVertexInputs + kMeshVertex,
          std::string(chunk::kCommon) + kFragment};
}

// kGrassBend has to stand before kGrassVertex, since GLSL wants Bent() and CutFade() declared
// before main() calls them.
ShaderSource GrassShadowShader() {
  return {"GrassShadow", std::string(chunk::kCommon) + chunk::kMeshVertexInputs + chunk::kGrassBend + kGrassVertex,
          std::string(chunk::kCommon) + kFragment};
}

}  // namespace render
