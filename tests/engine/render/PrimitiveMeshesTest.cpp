/*
 * Checks the meshes built for basic shapes, and the conditions under which mesh data is accepted
 * at all. One table of shapes feeds two parameterised tests: the first compares counts and bounds,
 * the second walks the triangles to check winding, normals and texture coordinates. The last test
 * starts from a valid triangle and spoils one thing at a time, expecting null instead of a mesh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/math/MathTestSupport.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {
namespace {

struct PrimitiveCase {
  std::string name;
  // A function and not a finished mesh, so building happens inside the test and not while the
  // table is initialised.
  std::function<std::shared_ptr<const Mesh>()> build;
  std::size_t vertices;
  std::size_t triangles;
  Vector3 boundsMax;  // the bounds reach from about -boundsMax to it
  bool closed;        // encloses the origin: every face looks away from it
};

// Counts follow from the grids. The 4 by 2 plane has 5 * 3 = 15 vertices and 4 * 2 * 2 = 16
// triangles. The sphere of 8 by 6 has 9 * 7 = 63 vertices, as the seam column is doubled, and 8 *
// 2 * 5 = 80 triangles, as the bands at the poles have one triangle per segment. A sphere asked
// for with 1 by 1 becomes 3 by 2, and its widest z is sin 120 degrees = 0.866.
const PrimitiveCase kPrimitives[] = {
    {"Box", [] { return BuildBoxMesh(Vector3(2, 4, 6)); }, 24, 12, {1, 2, 3}, true},
    {"Plane", [] { return BuildPlaneMesh(Vector2(8, 4), 4, 2); }, 15, 16, {4, 0, 2}, false},
    {"Sphere", [] { return BuildSphereMesh(1.5f, 8, 6); }, 63, 80, {1.5f, 1.5f, 1.5f}, true},
    {"Cylinder", [] { return BuildCylinderMesh(0.5f, 3, 12); }, 78, 48, {0.5f, 1.5f, 0.5f}, true},
    {"Cone", [] { return BuildConeMesh(2, 1, 8); }, 36, 16, {2, 0.5f, 2}, true},
    {"Capsule", [] { return BuildCapsuleMesh(0.5f, 3, 8, 4); }, 90, 128, {0.5f, 1.5f, 0.5f}, true},
    // A capsule shorter than its diameter keeps the diameter.
    {"Capsule", [] { return BuildCapsuleMesh(1, 0.5f, 4, 2); }, 25, 24, {1, 1, 1}, true},
    // Counts below the least a shape needs are raised to it.
    {"Sphere", [] { return BuildSphereMesh(1, 1, 1); }, 12, 6, {1, 1, 0.866025f}, true},
    {"Plane", [] { return BuildPlaneMesh(Vector2(1, 1), 0, -3); }, 4, 2, {0.5f, 0, 0.5f}, false},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrimitiveCase.
void PrintTo(const PrimitiveCase& example, std::ostream* os) { *os << example.name; }

class PrimitiveMeshesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshesTest, CountsAndBoundsFollowTheSizes) {
  const PrimitiveCase& example = GetParam();
  const std::shared_ptr<const Mesh> mesh = example.build();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name(), example.name);
  EXPECT_EQ(mesh->VertexCount(), example.vertices);
  EXPECT_EQ(mesh->TriangleCount(), example.triangles);
  // Round shapes reach their full width along x, where the seam lies; with
  // few segments they fall short of it elsewhere.
  const Aabb& bounds = mesh->Bounds();
  const Vector3& extent = example.boundsMax;
  // Checked for equality here but only as a limit on the far side: a sphere of three segments
  // reaches x = 1 but goes back no further than -0.5.
  EXPECT_NEAR(bounds.max.x, extent.x, 1e-5f);
  EXPECT_NEAR(bounds.max.y, extent.y, 1e-5f);
  EXPECT_NEAR(bounds.min.y, -extent.y, 1e-5f);
  EXPECT_LE(bounds.max.z, extent.z + 1e-5f);
  EXPECT_GE(bounds.min.x, -extent.x - 1e-5f);
  EXPECT_GE(bounds.min.z, -extent.z - 1e-5f);
}

TEST_P(PrimitiveMeshesTest, FrontsFaceOutAndNormalsAgreeWithThem) {
  const std::shared_ptr<const Mesh> mesh = GetParam().build();
  ASSERT_NE(mesh, nullptr);
  const auto& positions = mesh->Positions();
  const auto& indices = mesh->Indices();
  for (std::size_t first = 0; first < indices.size(); first += 3) {
    const Vector3 a = positions[indices[first]];
    const Vector3 b = positions[indices[first + 1]];
    const Vector3 c = positions[indices[first + 2]];
    // Points out of the front, given by the order of the corners. For (0,0,0), (0,1,0), (1,0,0) it
    // is (0,0,-1), so corners run clockwise when seen from the front.
    const Vector3 front = Vector3::Cross(b - a, c - a);
    // The length is twice the area. A triangle without area has no direction to compare, so the
    // test ends here.
    ASSERT_GT(front.Length(), 1e-6f) << "triangle " << first / 3 << " has no area";
    // For a closed shape around the origin, the triangle's centre gives the outward direction; a
    // flat plane has no inside and must face up.
    const Vector3 away = GetParam().closed ? (a + b + c) / 3 : Vector3::Up();
    EXPECT_GT(Vector3::Dot(front, away), 0) << "triangle " << first / 3 << " faces inwards";
    for (std::size_t corner = 0; corner < 3; ++corner) {
      // Agreement means the same side and not the same direction, since smooth normals on round
      // shapes lean away from the flat face.
      EXPECT_GT(Vector3::Dot(mesh->Normals()[indices[first + corner]], front), 0) << "triangle " << first / 3;
    }
  }
  // Goes over the vertices themselves, so one that no triangle uses is checked too.
  for (std::size_t vertex = 0; vertex < mesh->VertexCount(); ++vertex) {
    EXPECT_NEAR(mesh->Normals()[vertex].Length(), 1, 1e-5f) << "vertex " << vertex;
    const Vector2 uv = mesh->Uvs()[vertex];
    EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << "vertex " << vertex;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshesTest, ::testing::ValuesIn(kPrimitives),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) {
                           // Test names have to be unique, and shapes repeat in the table; the
                           // index tells Sphere2 from Sphere7.
                           return info.param.name + std::to_string(info.index);
                         });

TEST(MeshTest, DataThatDoesNotHoldTogetherMakesNoMesh) {
  // Whole as it stands: one normal and one texture coordinate per position, indices in range, and
  // no colours, which are optional.
  const MeshData triangle{"Triangle",
                          {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                          {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
                          {{0, 0}, {0, 1}, {1, 0}},
                          {0, 1, 2},
                          {},
                          nullptr};
  const std::shared_ptr<const Mesh> made = Mesh::Create(triangle);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(NearVector(made->Bounds().max, Vector3(1, 1, 0)));

  MeshData shortNormals = triangle;
  shortNormals.normals.pop_back();
  MeshData shortUvs = triangle;
  shortUvs.uvs.pop_back();
  MeshData partTriangle = triangle;
  // Four indices, all in range, so it is the incomplete second triangle that must be refused.
  partTriangle.indices.push_back(0);
  MeshData pastTheEnd = triangle;
  // One past the last vertex, the smallest index that is out of range for three positions.
  pastTheEnd.indices[2] = 3;
  MeshData shortColors = triangle;
  // Two colours for three vertices: colours may be left out, but a list that is given has to cover
  // the vertices.
  shortColors.colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
  for (const MeshData& broken : {shortNormals, shortUvs, partTriangle, pastTheEnd, shortColors}) {
    EXPECT_EQ(Mesh::Create(broken), nullptr);
  }
  // No vertices and no indices break no rule, so a mesh is made, and its bounds are zero instead
  // of an unset extreme.
  EXPECT_EQ(Mesh::Create(MeshData{})->Bounds().max, Vector3::Zero()) << "an empty mesh is whole";

  MeshData colored = triangle;
  colored.colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 0.5f)};
  const std::shared_ptr<const Mesh> withColors = Mesh::Create(colored);
  ASSERT_NE(withColors, nullptr);
  EXPECT_EQ(withColors->Colors()[2].a, 0.5f);
  EXPECT_EQ(withColors->BaseColorTexture(), nullptr);
}

}  // namespace
}  // namespace engine
