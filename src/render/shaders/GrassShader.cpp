/*
 * Draws grass whose vertex stage bends each tuft away from a cut and blends its colour from root
 * to tip, and whose fragment stage lights, flashes and fogs it.
 */
#include "render/shaders/ShaderLibrary.h"

namespace render {

namespace {

// An uncut tuft has aInstanceParams.x at 1; at 0.25 the cut tint works at 0.75 strength, growing
// towards the tip. The fade can reach 3, so vFlash may pass 1 and the fragment stage clamps it.
const char* const kVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out float vFlash;

void main() {
  float along = HeightAlong(aPosition);
  float fade = CutFade();
  vec3 world = Bent((aModel * vec4(aPosition, 1.0)).xyz, along, fade);
  vWorld = world;
  // Blades are lit as if they stood up: thin grass shows no dark side.
  vNormal = normalize(mix(WorldNormal(aNormal), vec3(0.0, 1.0, 0.0), 0.6));
  vec3 tip = SrgbToLinear(aInstanceColor.rgb);
  vec3 root = SrgbToLinear(aInstanceExtra.rgb);
  // A cut tuft's top shows the paler stalk where it was cut.
  float cut = clamp(1.0 - aInstanceParams.x, 0.0, 1.0);
  tip = mix(tip, tip * 1.15 + vec3(0.08, 0.07, 0.0), cut * along);
  vColor = mix(root, tip, along) * aColor.rgb;
  float highlight = clamp(aInstanceParams.y, 0.0, 1.0);
  vFlash = fade * along * 0.8 + highlight * 0.35 * along;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The clamp keeps at least 15% of the lit colour, and fog comes after the flash so that distance
// dims it too.
const char* const kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in float vFlash;
out vec4 fragColor;

void main() {
  vec3 normal = normalize(vNormal);
  vec3 color = Lit(vColor, normal, vWorld);
  color = mix(color, vec3(1.0, 0.97, 0.8), clamp(vFlash, 0.0, 0.85));
  fragColor = Present(Fogged(color, vWorld), 1.0);
}
)";

}  // namespace

ShaderSource GrassShader() {
  // The bend chunk reads instance attributes, so it must follow the chunk that declares them.
  return {"Grass", std::string(chunk::kCommon) + chunk::kMeshVertexInputs + chunk::kGrassBend + kVertex,
          std::string(chunk::kCommon) + chunk::kLighting + kFragment};
}

}  // namespace render
