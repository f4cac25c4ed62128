#pragma once

#include "render/gl/ShaderProgram.h"

namespace render {

// Draws the interface's triangles: pictures from an atlas page, letters
// from the font's distance field with an outline and a drop shadow.
ShaderSource InterfaceShaderSource();

}  // namespace render
