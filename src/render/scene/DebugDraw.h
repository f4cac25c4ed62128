#pragma once

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "engine/geometry/Shapes.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "render/gl/ShaderProgram.h"

namespace render {

// A ball to outline that the engine does not know of (a reach, a zone of
// the game's), in a colour of its own.
struct DebugSphere {
  engine::Sphere sphere;
  engine::Color color;
};

// Wireframes over the scene: every active collider (solid ones and
// triggers in colours of their own) and whatever balls the caller adds.
class DebugDraw {
 public:
  DebugDraw();
  ~DebugDraw();
  DebugDraw(const DebugDraw&) = delete;
  DebugDraw& operator=(const DebugDraw&) = delete;

  // The draw calls made: 0 or 1.
  int Draw(ShaderProgram& program, engine::Engine& engine, const std::vector<DebugSphere>& spheres,
           const engine::Matrix4x4& viewProjection);

 private:
  struct LineVertex {
    std::array<float, 3> position;
    std::array<float, 4> color;
  };
  void Line(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& color);
  void Circle(const engine::Vector3& centre, const engine::Vector3& u, const engine::Vector3& v, float radius,
              const engine::Color& color);
  void Outline(const engine::Shape& shape, const engine::Color& color);

  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  std::vector<LineVertex> vertices_;
};

}  // namespace render
