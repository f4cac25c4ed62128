#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/math/Trigonometry.h"

namespace engine {

namespace {

// A point of an outline in the xy half plane x >= 0 that is turned about
// the y axis: its distance from the axis, its height, its normal's parts away
// from the axis and along y, and its v texture coordinate.
struct ProfilePoint {
  float radius;
  float y;
  float normalOut;
  float normalUp;
  float v;
};
using Profile = std::vector<ProfilePoint>;

class MeshMaker {
 public:
  explicit MeshMaker(std::string name) { data_.name = std::move(name); }

  // A parallelogram from the corner along edgeU and edgeV, split into
  // segmentsU x segmentsV quads; it faces Cross(edgeV, edgeU).
  void AddGrid(const Vector3& corner, const Vector3& edgeU, const Vector3& edgeV, int segmentsU, int segmentsV) {
    const Vector3 normal = Vector3::Cross(edgeV, edgeU).Normalized();
    const auto first = NextIndex();
    // Rows along edgeU and the points of a row along edgeV, so the rows are
    // wound like a lathe's.
    for (int row = 0; row <= segmentsU; ++row) {
      for (int point = 0; point <= segmentsV; ++point) {
        const Vector2 uv(Fraction(row, segmentsU), Fraction(point, segmentsV));
        AddVertex(corner + edgeU * uv.x + edgeV * uv.y, normal, uv);
      }
    }
    AddQuads(first, segmentsV + 1, segmentsU + 1, [](int) { return true; });
  }

  // The profile turned once about y in the given number of steps. Points on
  // the axis make fans rather than quads with a vanished side.
  void AddLathe(const Profile& profile, int segments) {
    std::vector<Vector2> around(segments + 1);
    for (int column = 0; column < segments; ++column) {
      const float angle = 2 * kPi * Fraction(column, segments);
      around[column] = Vector2(Cos(angle), Sin(angle));
    }
    around[segments] = around[0];  // the seam closes exactly
    const auto first = NextIndex();
    for (const ProfilePoint& point : profile) {
      for (int column = 0; column <= segments; ++column) {
        const Vector2 turn = around[column];
        AddVertex(Vector3(point.radius * turn.x, point.y, point.radius * turn.y),
                  Vector3(point.normalOut * turn.x, point.normalUp, point.normalOut * turn.y),
                  Vector2(Fraction(column, segments), point.v));
      }
    }
    AddQuads(first, segments + 1, static_cast<int>(profile.size()),
             [&profile](int row) { return profile[row].radius != 0; });
  }

  std::shared_ptr<const Mesh> Finish() { return Mesh::Create(std::move(data_)); }

 private:
  static float Fraction(int step, int steps) { return static_cast<float>(step) / static_cast<float>(steps); }
  std::uint32_t NextIndex() const { return static_cast<std::uint32_t>(data_.positions.size()); }

  void AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    data_.positions.push_back(position);
    data_.normals.push_back(normal);
    data_.uvs.push_back(uv);
  }

  // Joins rows of vertices made from `first` on, each `width` long, row by
  // row; a row that is a single point (hasWidth false) takes the triangles
  // of each quad that do not lie along it.
  template <class HasWidth>
  void AddQuads(std::uint32_t first, int width, int rows, HasWidth hasWidth) {
    for (int row = 0; row + 1 < rows; ++row) {
      for (int column = 0; column + 1 < width; ++column) {
        const auto a = first + static_cast<std::uint32_t>(row * width + column);
        const auto b = a + 1;
        const auto c = a + static_cast<std::uint32_t>(width);
        const auto d = c + 1;
        if (hasWidth(row)) AddTriangle(a, b, c);
        if (hasWidth(row + 1)) AddTriangle(b, d, c);
      }
    }
  }

  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    data_.indices.insert(data_.indices.end(), {a, b, c});
  }

  MeshData data_;
};

int AtLeast(int segments, int least) { return std::max(segments, least); }

// Points along a circle of the given radius about (0, centerY), from one
// angle to another measured from +y (0 the top, pi the bottom); v runs over
// [-halfHeight, halfHeight].
void AddArc(Profile& profile, float centerY, float radius, float fromAngle, float toAngle, int steps,
            float halfHeight) {
  for (int step = 0; step <= steps; ++step) {
    const float angle = fromAngle + (toAngle - fromAngle) * (static_cast<float>(step) / static_cast<float>(steps));
    // The bottom pole lies exactly on the axis, where pi's rounding would not.
    const float out = angle >= kPi ? 0.0f : Sin(angle);
    const float up = angle >= kPi ? -1.0f : Cos(angle);
    const float y = centerY + radius * up;
    profile.push_back({radius * out, y, out, up, InverseLerp(-halfHeight, halfHeight, y)});
  }
}

// A flat disc at height y; v runs from the centre out.
Profile Disc(float radius, float y, bool facingUp) {
  const float up = facingUp ? 1.0f : -1.0f;
  const ProfilePoint centre{0, y, 0, up, 0};
  const ProfilePoint rim{radius, y, 0, up, 1};
  return facingUp ? Profile{centre, rim} : Profile{rim, centre};
}

}  // namespace

std::shared_ptr<const Mesh> BuildBoxMesh(const Vector3& size) {
  struct Face {
    Vector3 corner;
    Vector3 alongU;
    Vector3 alongV;
  };
  // Each face's u runs to the right and v up as seen from outside (the top
  // and bottom as seen from the front).
  static constexpr Face kFaces[] = {
      {{1, -1, -1}, {0, 0, 1}, {0, 1, 0}},  {{-1, -1, 1}, {0, 0, -1}, {0, 1, 0}}, {{-1, 1, -1}, {1, 0, 0}, {0, 0, 1}},
      {{-1, -1, 1}, {1, 0, 0}, {0, 0, -1}}, {{1, -1, 1}, {-1, 0, 0}, {0, 1, 0}},  {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  MeshMaker maker("Box");
  const Vector3 half = size * 0.5f;
  for (const Face& face : kFaces) {
    maker.AddGrid(Vector3::Scale(half, face.corner), Vector3::Scale(size, face.alongU),
                  Vector3::Scale(size, face.alongV), 1, 1);
  }
  return maker.Finish();
}

std::shared_ptr<const Mesh> BuildPlaneMesh(const Vector2& size, int segmentsX, int segmentsZ) {
  MeshMaker maker("Plane");
  maker.AddGrid(Vector3(-size.x * 0.5f, 0, -size.y * 0.5f), Vector3(size.x, 0, 0), Vector3(0, 0, size.y),
                AtLeast(segmentsX, 1), AtLeast(segmentsZ, 1));
  return maker.Finish();
}

std::shared_ptr<const Mesh> BuildSphereMesh(float radius, int longitudeSegments, int latitudeSegments) {
  Profile profile;
  AddArc(profile, 0, radius, 0, kPi, AtLeast(latitudeSegments, 2), radius);
  MeshMaker maker("Sphere");
  maker.AddLathe(profile, AtLeast(longitudeSegments, 3));
  return maker.Finish();
}

std::shared_ptr<const Mesh> BuildCylinderMesh(float radius, float height, int segments) {
  const float half = height * 0.5f;
  const int around = AtLeast(segments, 3);
  MeshMaker maker("Cylinder");
  maker.AddLathe({{radius, half, 1, 0, 1}, {radius, -half, 1, 0, 0}}, around);
  maker.AddLathe(Disc(radius, half, true), around);
  maker.AddLathe(Disc(radius, -half, false), around);
  return maker.Finish();
}

std::shared_ptr<const Mesh> BuildConeMesh(float radius, float height, int segments) {
  const float half = height * 0.5f;
  const int around = AtLeast(segments, 3);
  // The side's normal leans out by the slope: perpendicular to (-radius, height).
  const float slant = std::sqrt(radius * radius + height * height);
  const float out = slant > 0 ? height / slant : 1.0f;
  const float up = slant > 0 ? radius / slant : 0.0f;
  MeshMaker maker("Cone");
  maker.AddLathe({{0, half, out, up, 1}, {radius, -half, out, up, 0}}, around);
  maker.AddLathe(Disc(radius, -half, false), around);
  return maker.Finish();
}

std::shared_ptr<const Mesh> BuildCapsuleMesh(float radius, float height, int segments, int ringsPerCap) {
  const float half = std::max(height, 2 * radius) * 0.5f;
  const float capCentre = half - radius;
  const int rings = AtLeast(ringsPerCap, 1);
  Profile profile;
  AddArc(profile, capCentre, radius, 0, kPi * 0.5f, rings, half);
  AddArc(profile, -capCentre, radius, kPi * 0.5f, kPi, rings, half);
  // Without a straight part the two equators coincide: keep one.
  if (capCentre <= 0) profile.erase(profile.begin() + rings + 1);
  MeshMaker maker("Capsule");
  maker.AddLathe(profile, AtLeast(segments, 3));
  return maker.Finish();
}

}  // namespace engine
