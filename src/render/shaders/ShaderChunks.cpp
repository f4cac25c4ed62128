/*
 * Holds the GLSL pieces that shaders are joined from as plain strings, so a chunk must come after
 * whatever it uses. Colours are worked on in linear light: a fragment stage lights its surface
 * with Lit, which draws on SunVisibility and Ambient, then applies Fogged, and calls Present last
 * to tone map and encode for the screen.
 */
#include "render/shaders/ShaderLibrary.h"

namespace render::chunk {

// The tone curve meets the knee with a slope of 1, so no seam shows there: 0.5 stays 0.5, while
// 1.0 becomes 0.8 + 0.2 * (1 - exp(-1)), about 0.93. It works on each channel by itself.
const char* const kCommon = R"(
precision highp float;
precision highp int;

vec3 SrgbToLinear(vec3 c) {
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 LinearToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
// Leaves everything below the knee as it is and rolls highlights off
// smoothly towards white, so lit colours keep the hue they were given.
vec3 ToneMap(vec3 c) {
  const float knee = 0.8;
  vec3 over = max(c - knee, 0.0);
  return min(c, knee) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}
vec4 Present(vec3 linearColor, float alpha) { return vec4(LinearToSrgb(ToneMap(linearColor)), alpha); }
)";

// A mat4 attribute takes four locations, so aModel fills 4 to 7 and the next input starts at 8. In
// WorldNormal, an axis scaled by 2 has a squared length of 4, so its part of the normal is divided
// by 4 and multiplied by 2, which halves it. The floor on the squares avoids dividing by zero when
// an axis is scaled to nothing. A sheared model would break the shortcut.
const char* const kMeshVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aInstanceColor;
layout(location = 9) in vec4 aInstanceExtra;
layout(location = 10) in vec4 aInstanceParams;
layout(location = 11) in vec4 aInstanceCenter;

uniform mat4 uViewProjection;

// The inverse transpose of the model's rotation and scale, without the
// inverse: a rotation times a scale needs only the scale divided twice.
vec3 WorldNormal(vec3 normal) {
  mat3 m = mat3(aModel);
  vec3 squares = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  return normalize(m * (normal / max(squares, vec3(1e-8))));
}
)";

// SunVisibility lifts the point 0.04 to 0.12 along its normal, more at grazing light, and takes a
// little off its depth, so a surface does not shadow itself. It averages nine comparisons: three
// lit out of nine give 0.33. In Lit, the wrap lets light reach slightly past the edge: a facing of
// 0 still gives 0.13, and -0.15 gives none. Linear fog from 10 to 50 keeps 0.75 of the colour at
// distance 20.
const char* const kLighting = R"(
precision highp sampler2DShadow;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // times its intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;  // one texel of the map, in its uv
uniform float uShadowOn;

// How much sun reaches the point: 1 in the open, down to 0 in shadow, with
// edges softened over a few texels. Outside the map everything is lit.
float SunVisibility(vec3 worldPosition, vec3 normal) {
  if (uShadowOn < 0.5) return 1.0;
  float slope = 1.0 - abs(dot(normal, uSunDirection));
  vec3 lifted = worldPosition + normal * (0.04 + 0.08 * slope);
  vec4 projected = uShadowMatrix * vec4(lifted, 1.0);
  vec3 p = projected.xyz / projected.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, p.z - 0.0015));
    }
  }
  return lit / 9.0;
}

vec3 Ambient(vec3 normal) {
  return mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
}

// Sun (wrapped a little, so the side away from it is not flat) and sky.
vec3 Lit(vec3 albedo, vec3 normal, vec3 worldPosition) {
  float facing = dot(normal, -uSunDirection);
  float diffuse = clamp((facing + 0.15) / 1.15, 0.0, 1.0);
  float sun = diffuse * SunVisibility(worldPosition, normal);
  return albedo * (uSunColor * sun + Ambient(normal));
}

vec3 Fogged(vec3 color, vec3 worldPosition) {
  if (uFogMode == 0) return color;
  float distance = length(worldPosition - uCameraPosition);
  float kept = uFogMode == 1 ? clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                             : exp(-uFogParams.z * distance);
  return mix(uFogColor, color, kept);
}
)";

// aInstanceParams.z is the time of the cut and w its power. Half a second after a cut of power 1
// the fade is 0.25; a power of 5 counts as 3 and gives 0.75. Bent scales both its push and its
// drop by `along`, which is 0 at the root. A point right above or below the centre has no
// direction to go and only sinks. The floor in HeightAlong covers a mesh with no height.
const char* const kGrassBend = R"(
uniform float uTime;  // game seconds
uniform vec2 uMeshHeight;  // the mesh's lowest and highest y

// 0 at the root, 1 at the tip.
float HeightAlong(vec3 position) {
  return clamp((position.y - uMeshHeight.x) / max(uMeshHeight.y - uMeshHeight.x, 1e-4), 0.0, 1.0);
}

// What is left of a cut's reaction: 1 as it happens, gone after a second.
float CutFade() {
  float power = aInstanceParams.w;
  float age = uTime - aInstanceParams.z;
  if (power <= 0.0 || age < 0.0 || age > 1.0) return 0.0;
  float left = 1.0 - age;
  return left * left * min(power, 3.0);
}

// The blade pushed away from the cut, swinging back as the fade runs out;
// the root stays where it is.
vec3 Bent(vec3 world, float along, float fade) {
  vec3 away = world - aInstanceCenter.xyz;
  away.y = 0.0;
  float length2 = dot(away, away);
  vec3 direction = length2 > 1e-6 ? away / sqrt(length2) : vec3(0.0);
  float age = uTime - aInstanceParams.z;
  float swing = cos(age * 14.0);
  return world + direction * (0.35 * fade * along * along * swing) - vec3(0.0, 0.12 * fade * along, 0.0);
}
)";

}  // namespace render::chunk
