/*
 * Draws the sky behind the scene from three vertices made out of gl_VertexID alone, with no vertex
 * buffer: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3). Each pixel turns its clip
 * position into a view ray, which picks a colour from a panorama texture or a worked-out gradient
 * with clouds. The sun's glow is added to either one before tint and exposure.
 */
#include "render/shaders/ShaderLibrary.h"

namespace render {

namespace {

// One triangle over the whole screen, at the far plane.
const char* const kVertex = R"(
out vec2 vClip;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Only the backdrop turns with uRotation; the sun is matched against the unturned ray, so it stays
// in line with the scene's light. uSunDirection points away from the sun, hence the minus. In the
// panorama a turned ray along -z reads u = 0.5 and straight up reads v = 0. The ground colour is
// reached in full at d.y = -0.25.
const char* const kFragment = R"(
// The view's ray through a screen point (x, y in -1..1) is
// forward + x * right + y * up, the sides scaled to the view's extent.
uniform vec3 uRayForward;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uRotation;  // degrees about the up axis
uniform vec3 uTint;
uniform float uExposure;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform sampler2D uMainTex;
uniform float uHasTexture;

in vec2 vClip;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x),
             u.y);
}

vec3 Gradient(vec3 d) {
  float up = d.y;
  vec3 color = up >= 0.0 ? mix(uHorizonColor, uTopColor, pow(up, 0.6)) : mix(uHorizonColor, uGroundColor,
                                                                             min(-up * 4.0, 1.0));
  // Soft clouds drifting over the upper sky.
  if (up > 0.02) {
    vec2 p = d.xz / (up + 0.15) * 1.4;
    float cloud = Noise(p) * 0.6 + Noise(p * 2.3 + 7.0) * 0.3 + Noise(p * 5.1 + 3.0) * 0.1;
    color = mix(color, vec3(1.0), smoothstep(0.55, 0.8, cloud) * 0.55 * smoothstep(0.02, 0.25, up));
  }
  return color;
}

void main() {
  vec3 d = normalize(uRayForward + vClip.x * uRayRight + vClip.y * uRayUp);
  float turn = radians(uRotation);
  vec3 turned = vec3(cos(turn) * d.x + sin(turn) * d.z, d.y, -sin(turn) * d.x + cos(turn) * d.z);
  vec3 color;
  if (uHasTexture > 0.5) {
    vec2 uv = vec2(atan(turned.x, -turned.z) / 6.2832 + 0.5, acos(clamp(turned.y, -1.0, 1.0)) / 3.1416);
    color = texture(uMainTex, uv).rgb;
  } else {
    color = Gradient(turned);
  }
  float sun = max(dot(d, -uSunDirection), 0.0);
  color += uSunColor * (pow(sun, 600.0) * 4.0 + pow(sun, 12.0) * 0.15);
  fragColor = Present(color * uTint * uExposure, 1.0);
}
)";

}  // namespace

ShaderSource SkyShader() {
  return {"Sky", std::string(chunk::kCommon) + kVertex, std::string(chunk::kCommon) + kFragment};
}

}  // namespace render
