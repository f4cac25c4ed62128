/*
 * Rebuilds a list of coloured line vertices on each call and draws it in one go. Draw walks the
 * scene's colliders, drops those outside the view and passes the rest to Outline, which breaks
 * each shape into Line and Circle calls that append to vertices_. The caller's spheres follow
 * without a view test. The constructor has already recorded the vertex layout against buffer_, so
 * Draw only refills that buffer.
 */
#include "render/scene/DebugDraw.h"

#include <cmath>
#include <cstddef>
#include <variant>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "render/scene/Frustum.h"

namespace render {

namespace {

constexpr int kCircleSegments = 24;
constexpr engine::Color kSolid{0.2f, 0.9f, 1.0f, 1};
constexpr engine::Color kTrigger{1.0f, 0.55f, 0.1f, 1};

}  // namespace

DebugDraw::DebugDraw() {
  const GlFunctions& g = gl();
  g.GenVertexArrays(1, &vertexArray_);
  g.BindVertexArray(vertexArray_);
  g.GenBuffers(1, &buffer_);
  g.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(LineVertex));
  g.EnableVertexAttribArray(0);
  g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(LineVertex, position)));
  // The colour sits at location 1 here, not at attribute::kColor (3), so the program given to Draw
  // must declare its inputs to match.
  g.EnableVertexAttribArray(1);
  g.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(LineVertex, color)));
  g.BindVertexArray(0);
}

DebugDraw::~DebugDraw() {
  gl().DeleteVertexArrays(1, &vertexArray_);
  gl().DeleteBuffers(1, &buffer_);
}

void DebugDraw::Line(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& color) {
  const std::array<float, 4> rgba{color.r, color.g, color.b, color.a};
  vertices_.push_back({{a.x, a.y, a.z}, rgba});
  vertices_.push_back({{b.x, b.y, b.z}, rgba});
}

// `u` and `v` must be perpendicular unit vectors, or the ring comes out skewed or of the wrong
// size.
void DebugDraw::Circle(const engine::Vector3& centre, const engine::Vector3& u, const engine::Vector3& v, float radius,
                       const engine::Color& color) {
  const auto at = [&](int step) {
    // Step 6 of 24 is a quarter turn, which lands on centre + v * radius.
    const float turn = 6.2831853f * static_cast<float>(step) / kCircleSegments;
    return centre + (u * std::cos(turn) + v * std::sin(turn)) * radius;
  };
  // The last line ends at step 24, a full turn, and so closes the ring: 24 lines, 48 vertices.
  for (int step = 0; step < kCircleSegments; ++step) Line(at(step), at(step + 1), color);
}

void DebugDraw::Outline(const engine::Shape& shape, const engine::Color& color) {
  const engine::Vector3 x = engine::Vector3::Right();
  const engine::Vector3 y = engine::Vector3::Up();
  const engine::Vector3 z = engine::Vector3::Forward();
  if (const auto* sphere = std::get_if<engine::Sphere>(&shape)) {
    Circle(sphere->center, x, z, sphere->radius, color);
    Circle(sphere->center, x, y, sphere->radius, color);
    Circle(sphere->center, y, z, sphere->radius, color);
  } else if (const auto* capsule = std::get_if<engine::Capsule>(&shape)) {
    const engine::Vector3 axis = capsule->b - capsule->a;
    // When the two ends all but coincide there is no direction to normalise, so up stands in for
    // it.
    const engine::Vector3 along = axis.SqrLength() > 1e-8f ? axis.Normalized() : y;
    // The cross product of nearly parallel vectors is close to zero, so an axis near vertical
    // takes x as its helper instead of y. An upright capsule, along (0, 1, 0), gets u = (0, 0, -1)
    // and v = (-1, 0, 0).
    const engine::Vector3 helper = std::abs(along.y) > 0.9f ? x : y;
    const engine::Vector3 u = engine::Vector3::Cross(along, helper).Normalized();
    // Already of unit length, since `along` and `u` are perpendicular unit vectors.
    const engine::Vector3 v = engine::Vector3::Cross(along, u);
    for (const engine::Vector3& end : {capsule->a, capsule->b}) Circle(end, u, v, capsule->radius, color);
    for (const engine::Vector3& side : {u, -u, v, -v}) {
      Line(capsule->a + side * capsule->radius, capsule->b + side * capsule->radius, color);
    }
  } else if (const auto* box = std::get_if<engine::Box>(&shape)) {
    const engine::Vector3 axes[] = {box->rotation * x * box->halfExtents.x, box->rotation * y * box->halfExtents.y,
                                    box->rotation * z * box->halfExtents.z};
    // Bits 0, 1 and 2 choose the side along the box's x, y and z: corner 5 (binary 101) is +x, -y,
    // +z.
    const auto corner = [&](int bits) {
      return box->center + axes[0] * ((bits & 1) ? 1.0f : -1.0f) + axes[1] * ((bits & 2) ? 1.0f : -1.0f) +
             axes[2] * ((bits & 4) ? 1.0f : -1.0f);
    };
    // Each edge joins two corners one bit apart.
    for (int bits = 0; bits < 8; ++bits) {
      for (int bit : {1, 2, 4}) {
        // Going only from a clear bit to a set one visits each edge once: of 8 * 3 = 24 pairs,
        // half pass, giving the box's 12 edges.
        if ((bits & bit) == 0) Line(corner(bits), corner(bits | bit), color);
      }
    }
  }
}

int DebugDraw::Draw(ShaderProgram& program, engine::Engine& engine, const std::vector<DebugSphere>& spheres,
                    const engine::Matrix4x4& viewProjection) {
  vertices_.clear();
  const Frustum view(viewProjection);
  for (engine::SceneObject* root : engine.GetScene().Roots()) {
    for (const engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>()) {
      if (!collider->IsActive()) continue;
      const engine::Shape shape = collider->WorldShape();
      if (view.MayContain(engine::BoundsOf(shape))) Outline(shape, collider->IsTrigger() ? kTrigger : kSolid);
    }
  }
  for (const DebugSphere& sphere : spheres) Outline(sphere.sphere, sphere.color);
  if (vertices_.empty()) return 0;
  const GlFunctions& g = gl();
  g.BindVertexArray(vertexArray_);
  // A vertex array does not restore the GL_ARRAY_BUFFER binding, so BufferData needs this bind of
  // its own. The recorded attributes refer to the buffer by name and stay valid when its storage
  // is replaced.
  g.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(LineVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  program.Use();
  program.Set("uViewProjection", viewProjection);
  // Without the depth test the outlines show through whatever stands in front of them. It is
  // switched on again for the draws that follow.
  g.Disable(GL_DEPTH_TEST);
  g.DrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
  g.Enable(GL_DEPTH_TEST);
  return 1;
}

}  // namespace render
