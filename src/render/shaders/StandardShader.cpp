/*
 * Builds the lit and unlit mesh surfaces from one vertex stage and one set of fragment inputs, so
 * the two differ only in the fragment body. Instance colour and emission are turned from sRGB to
 * linear per vertex, while the mesh's own vertex colour is multiplied in as it is.
 */
#include "render/shaders/ShaderLibrary.h"

namespace render {

namespace {

// Shared by the lit and the unlit surface: both place a mesh instance and
// hand on its colour, uv and normal.
const char* const kSurfaceVertex = R"(
uniform vec4 uMainTexTransform;  // scale xy, offset zw

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = WorldNormal(aNormal);
  vUv = aUv * uMainTexTransform.xy + uMainTexTransform.zw;
  vColor = vec4(SrgbToLinear(aInstanceColor.rgb) * aColor.rgb, aInstanceColor.a * aColor.a);
  vEmission = SrgbToLinear(aInstanceExtra.rgb);
  gl_Position = uViewProjection * world;
}
)";

// These names and types must match the outputs of kSurfaceVertex, or the program will not link.
const char* const kSurfaceFragmentInputs = R"(
uniform sampler2D uMainTex;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
)";

// Interpolation shortens normals, so they are normalised again, and turned round on back faces to
// light both sides. Emission skips the light but still fades into the fog.
const char* const kStandardFragment = R"(

void main() {
  vec4 texel = texture(uMainTex, vUv);
  vec3 albedo = vColor.rgb * texel.rgb;
  vec3 normal = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
  vec3 color = Lit(albedo, normal, vWorld) + vEmission;
  fragColor = Present(Fogged(color, vWorld), vColor.a * texel.a);
}
)";

const char* const kUnlitFragment = R"(

void main() {
  vec4 texel = texture(uMainTex, vUv);
  vec3 color = vColor.rgb * texel.rgb + vEmission;
  fragColor = Present(Fogged(color, vWorld), vColor.a * texel.a);
}
)";

// The body comes last because it calls functions and reads inputs that the earlier pieces declare.
std::string SurfaceFragment(const char* body) {
  return std::string(chunk::kCommon) + chunk::kLighting + kSurfaceFragmentInputs + body;
}

std::string SurfaceVertex() { return std::string(chunk::kCommon) + chunk::kMeshVertexInputs + kSurfaceVertex; }

}  // namespace

ShaderSource StandardShader() { return {"Standard", SurfaceVertex(), SurfaceFragment(kStandardFragment)}; }

ShaderSource UnlitShader() { return {"Unlit", SurfaceVertex(), SurfaceFragment(kUnlitFragment)}; }

}  // namespace render
