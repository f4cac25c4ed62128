/*
 * Draws see-through water whose ripples come from a normal map or from three crossing waves. The
 * vertex stage hands on a scrolled uv and the distance to the banks. The fragment stage uses the
 * ripples for reflection and glint, and the distance for foam and for fading out.
 */
#include "render/shaders/ShaderLibrary.h"

namespace render {

namespace {

// The lengths of aModel's x and z columns turn uv into metres, which suits a mesh one unit wide
// with uv from 0 to 1. At uv (0.1, 0.5) on a 10 by 40 surface, vEdge is (1, 20).
const char* const kVertex = R"(
uniform vec4 uBumpTransform;  // scale xy, offset zw

out vec3 vWorld;
out vec2 vBumpUv;
out vec4 vTint;
out vec2 vEdge;  // metres to the surface's nearest side, across and along

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vBumpUv = aUv * uBumpTransform.xy + uBumpTransform.zw;
  vTint = vec4(SrgbToLinear(aInstanceColor.rgb), aInstanceColor.a);
  vec2 size = vec2(length(aModel[0].xyz), length(aModel[2].xyz));
  vEdge = min(aUv, 1.0 - aUv) * size;
  gl_Position = uViewProjection * world;
}
)";

// The body is lit with a straight-up normal, so ripples leave its shading even. A map's z becomes
// up, and the added 2.0 flattens it: (0.6, 0, 0.8) ends near (0.21, 0.98, 0). Foam is gone 0.45 m
// from a bank, and alpha climbs from 0 at the bank to its full value at 0.15 m.
const char* const kFragment = R"(
uniform sampler2D uBumpMap;
uniform float uBumpIsPicture;  // 0: a plain picture, the ripples are worked out
uniform vec3 uDeepColor;
uniform vec3 uFoamColor;

in vec3 vWorld;
in vec2 vBumpUv;
in vec4 vTint;
in vec2 vEdge;
out vec4 fragColor;

// Ripples from a few crossing waves, moving as the uv scrolls.
vec3 RippleNormal(vec2 p) {
  vec2 slope = vec2(0.0);
  slope += vec2(0.8, 0.3) * cos(dot(p, vec2(0.8, 0.3)) * 6.2832);
  slope += vec2(-0.4, 0.9) * cos(dot(p, vec2(-0.4, 0.9)) * 9.4248 + 1.7);
  slope += vec2(0.3, -0.7) * cos(dot(p, vec2(0.3, -0.7)) * 14.137 + 4.1) * 0.5;
  return normalize(vec3(-slope.x * 0.12, 1.0, -slope.y * 0.12));
}

vec3 SurfaceNormal() {
  if (uBumpIsPicture < 0.5) return RippleNormal(vBumpUv);
  vec3 n = texture(uBumpMap, vBumpUv).xyz * 2.0 - 1.0;
  return normalize(vec3(n.x, n.z + 2.0, n.y));
}

void main() {
  vec3 normal = SurfaceNormal();
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float fresnel = pow(1.0 - max(dot(normal, toEye), 0.0), 4.0);
  vec3 body = mix(uDeepColor, vTint.rgb, 0.55 + 0.45 * normal.y * normal.y);
  vec3 color = Lit(body, vec3(0.0, 1.0, 0.0), vWorld);
  color = mix(color, uAmbientSky * 1.6 + uSunColor * 0.15, fresnel * 0.6);
  float glint = pow(max(dot(reflect(uSunDirection, normal), toEye), 0.0), 180.0);
  color += uSunColor * glint * 2.5 * SunVisibility(vWorld, vec3(0.0, 1.0, 0.0));
  // A band of foam a little in from the banks, and the water thinning out
  // onto them.
  float edge = min(vEdge.x, vEdge.y);
  float foam = (1.0 - smoothstep(0.05, 0.45, edge)) * (0.6 + 0.4 * sin(vBumpUv.x * 25.0 + vBumpUv.y * 17.0));
  color = mix(color, uFoamColor, clamp(foam, 0.0, 1.0) * 0.7);
  float alpha = mix(vTint.a, 1.0, fresnel * 0.5) * smoothstep(0.0, 0.15, edge);
  fragColor = Present(Fogged(color, vWorld), alpha);
}
)";

}  // namespace

// kLighting joins only the fragment stage, which calls Lit(), SunVisibility() and Fogged().
ShaderSource WaterShader() {
  return {"Water", std::string(chunk::kCommon) + chunk::kMeshVertexInputs + kVertex,
          std::string(chunk::kCommon) + chunk::kLighting + kFragment};
}

}  // namespace render
