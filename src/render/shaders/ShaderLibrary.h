#pragma once

#include <vector>

#include "render/gl/ShaderProgram.h"

namespace render {

// The scene's shaders, by the names materials give (see docs/render.md),
// and the renderer's own. Every scene shader reads the frame's uniforms
// (camera, sun, ambient, fog, shadow) declared in the shared chunks.
ShaderSource StandardShader();
ShaderSource GrassShader();
ShaderSource WaterShader();
ShaderSource SkyShader();
ShaderSource UnlitShader();
// Depth only, from the sun, for meshes and for bending grass.
ShaderSource ShadowShader();
ShaderSource GrassShadowShader();
ShaderSource ParticleShader();
ShaderSource LineShader();

std::vector<ShaderSource> AllShaders();

// Chunks the sources above are put together from.
namespace chunk {
// Precision, the sRGB and tone map helpers, and Present(), which every
// fragment shader that writes the screen ends with.
extern const char* const kCommon;
// The per-vertex and per-instance inputs, and the world placement of both.
extern const char* const kMeshVertexInputs;
// The frame's light, shadow and fog, for fragment shaders.
extern const char* const kLighting;
// The grass's bend and flash around a cut, for vertex shaders.
extern const char* const kGrassBend;
}  // namespace chunk

}  // namespace render
