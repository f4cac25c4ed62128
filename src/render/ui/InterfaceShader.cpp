/*
 * Holds the GLSL for the interface: the vertex stage turns viewport pixels into clip space, so x =
 * 600 of 800 becomes 0.5, and passes the rest through. The fragment stage picks one of three ways
 * to colour by comparing the ink number with 0.5 and 1.5, which leaves room for interpolation
 * error. The output is straight alpha, as the blending expects.
 */
#include "render/ui/InterfaceShader.h"

namespace render {

// The attribute locations and uniform names are a contract with the renderer that sets them, and
// the ink tests with the numbers of InterfaceInk.
ShaderSource InterfaceShaderSource() {
  // In a letter, with fill 0, rim 1 and shadow 0.45, the outline's 0.9 alpha gives under = 0.9 +
  // 0.45 * 0.1 = 0.945. A panel with a half height of 10 gets radius 10 rather than 22, making its
  // ends round.
  return {"Interface",
          R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aInk;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aDepth;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out float vInk;
out vec2 vHalfSize;
void main() {
  vUv = aUv;
  vHalfSize = aHalfSize;
  vColor = aColor;
  vInk = aInk;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, aDepth, 1.0);
}
)",
          R"(
precision mediump float;
uniform sampler2D uPictures;
uniform sampler2D uLetters;
uniform float uOutline;
uniform vec4 uOutlineColor;
uniform vec2 uShadowShift;
uniform float uPanelRadius;
in vec2 vUv;
in vec4 vColor;
in float vInk;
in vec2 vHalfSize;
out vec4 fragColor;

// Coverage of the shape whose edge reads `edge`, antialiased over a screen
// pixel whatever the text's size.
float Cover(float distance, float edge, float soft) {
  return smoothstep(edge - soft, edge + soft, distance);
}

// Signed distance to a box with rounded corners around the origin.
float RoundedBox(vec2 point, vec2 extent, float radius) {
  vec2 q = abs(point) - (extent - radius);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
  if (vInk < 0.5) {
    fragColor = texture(uPictures, vUv) * vColor;
    return;
  }
  if (vInk > 1.5) {
    float radius = min(uPanelRadius, min(vHalfSize.x, vHalfSize.y));
    float outside = RoundedBox(vUv, vHalfSize, radius);
    float cover = clamp(0.5 - outside / max(fwidth(outside), 1e-4), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * cover);
    return;
  }
  float distance = texture(uLetters, vUv).r;
  float soft = max(fwidth(distance) * 0.75, 0.004);
  float fill = Cover(distance, 0.5, soft);
  float rim = Cover(distance, 0.5 - uOutline, soft);
  float shadow = Cover(texture(uLetters, vUv - uShadowShift).r, 0.5 - uOutline, 0.12) * 0.45;
  // Letter over rim over shadow, straight alpha.
  float rimAlpha = uOutlineColor.a * rim;
  float under = rimAlpha + shadow * (1.0 - rimAlpha);
  float alpha = fill + under * (1.0 - fill);
  vec3 dark = uOutlineColor.rgb;
  vec3 color = alpha > 0.0 ? (vColor.rgb * fill + dark * under * (1.0 - fill)) / alpha : vColor.rgb;
  fragColor = vec4(color, alpha * vColor.a);
}
)"};
}

}  // namespace render
