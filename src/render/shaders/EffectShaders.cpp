/*
 * Holds the particle and line shaders and gathers the whole library into one list. Each stage is
 * the common chunk followed by its own body, so the particle code can call SrgbToLinear and
 * Present without declaring them.
 */
#include "render/shaders/ShaderLibrary.h"

namespace render {

namespace {

// The corner is stretched from 0..1 to -1..1 and moved by half the size, so the size is the full
// width: 2 reaches 1 metre to each side. The fragment stage takes the length of vCorner as its
// distance from the centre, with 1 at the rim.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aQuadCorner;     // 0..1
layout(location = 1) in vec4 aCentreAndSize;  // world centre, size in metres
layout(location = 2) in vec4 aParticleColor;  // sRGB, alpha

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColor;

void main() {
  vec2 corner = aQuadCorner * 2.0 - 1.0;
  vec3 world = aCentreAndSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aCentreAndSize.w * 0.5;
  vCorner = corner;
  vColor = vec4(SrgbToLinear(aParticleColor.rgb), aParticleColor.a);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A soft glowing dot with a bright core, blended additively.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;

void main() {
  float r = length(vCorner);
  if (r > 1.0) discard;
  float glow = (1.0 - r) * (1.0 - r);
  float core = smoothstep(0.45, 0.0, r);
  vec3 color = vColor.rgb * glow * 1.5 + vec3(core * 0.6);
  fragColor = Present(color * vColor.a, 1.0);
}
)";

// Positions are already in the world, and colours pass through with no conversion, light or fog.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aLineColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aLineColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

ShaderSource ParticleShader() {
  return {"Particle", std::string(chunk::kCommon) + kParticleVertex, std::string(chunk::kCommon) + kParticleFragment};
}

ShaderSource LineShader() {
  // The line bodies call none of the common functions, but under GLSL ES the fragment stage still
  // needs the chunk's float precision.
  return {"Line", std::string(chunk::kCommon) + kLineVertex, std::string(chunk::kCommon) + kLineFragment};
}

std::vector<ShaderSource> AllShaders() {
  return {StandardShader(), GrassShader(),       WaterShader(),    SkyShader(), UnlitShader(),
          ShadowShader(),   GrassShadowShader(), ParticleShader(), LineShader()};
}

}  // namespace render
