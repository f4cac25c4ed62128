/*
 * Checks reading glTF models and PNG or JPEG pictures from files, both directly through
 * ReadGltfMesh and ReadImageFile and through ReadAssets as a stage would. The good fixtures pin
 * down conventions: which way a model faces, which row of a picture is the top, and how several
 * primitives merge into one mesh. The broken ones must each give a particular message at a
 * particular key and leave no asset behind. Most inputs are files in the fixtures folder, which
 * here plays the part of the stage's folder; the oversized model is written to a temporary folder
 * instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "content/assets/AssetReader.h"
#include "content/assets/AssetTestSupport.h"
#include "content/assets/GltfMesh.h"
#include "content/assets/ImageFile.h"
#include "engine/math/MathTestSupport.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Written by fixtures/make_fixtures.py.
std::filesystem::path Fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

// Copies the four RGBA bytes of one pixel. Rows follow each other without gaps, so in a picture 2
// wide the pixel (0, 1) starts at byte (1 * 2 + 0) * 4 = 8. Nothing is checked here: the picture
// must have pixels, and x and y must lie inside it.
std::vector<std::uint8_t> Pixel(const engine::Picture& picture, int x, int y) {
  const auto at = picture.pixels->begin() + (y * picture.width + x) * 4;
  return {at, at + 4};
}

// Leaving out the name asks for the file's only mesh; a file with several then gives a problem
// instead of a mesh.
GltfMesh Read(const std::string& path, std::optional<std::string> name = std::nullopt) {
  return ReadGltfMesh(AssetFolder(Fixtures()), path, name);
}

// The file's triangle runs counter-clockwise seen from +z, glTF's front; the
// model's front and its left and right must come out as the engine's.
TEST(ModelFileTest, ABinaryFileGivesItsTriangleFacingForwardWithColoursUvsAndTexture) {
  const GltfMesh read = Read("triangle.glb");
  ASSERT_NE(read.mesh, nullptr) << read.problem;
  const engine::Mesh& mesh = *read.mesh;
  EXPECT_EQ(mesh.Name(), "Tri");
  ASSERT_EQ(mesh.VertexCount(), 3u);
  ASSERT_EQ(mesh.TriangleCount(), 1u);
  const auto& p = mesh.Positions();
  const auto& i = mesh.Indices();
  // The cross product of two edges from the first corner points to the side the engine treats as
  // the front. It depends on the index order, so mirroring x without also reversing the winding
  // would turn its z negative.
  const Vector3 front = Vector3::Cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]);
  EXPECT_GT(front.z, 0) << "the front faces the object's forward";
  // The file's corner at x = 1 must come out at x = -1, which makes it the minimum.
  EXPECT_TRUE(NearVector(mesh.Bounds().min, Vector3(-1, 0, 0))) << "x is mirrored; the node's move is not applied";
  EXPECT_TRUE(NearVector(mesh.Bounds().max, Vector3(0, 1, 0)));
  // The file's corner at x = 1 is red, at uv (1, 0); the one at y = 1 blue and 0.2 opaque.
  for (std::size_t v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(NearVector(mesh.Normals()[v], Vector3(0, 0, 1))) << "flat normals along the front";
    // Corners are recognised by position and not by index, so the test does not depend on the
    // order in which the reader stores them.
    if (p[v].x < -0.5f) {
      EXPECT_EQ(mesh.Uvs()[v], Vector2(1, 0));
      EXPECT_EQ(mesh.Colors()[v], Color(0, 1, 0, 1));
    }
    if (p[v].y > 0.5f) {
      // Alpha is compared with a tolerance, as 0.2 has no exact binary form and may come from a
      // stored integer.
      EXPECT_NEAR(mesh.Colors()[v].a, 0.2f, 1e-6f);
      EXPECT_EQ(mesh.Colors()[v].b, 1.0f);
    }
  }
  const auto& texture = mesh.BaseColorTexture();
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->width, 2);
  ASSERT_EQ(texture->height, 2);
  EXPECT_EQ(Pixel(*texture, 0, 0), (std::vector<std::uint8_t>{255, 0, 0, 255})) << "the first row is the top";
  EXPECT_EQ(Pixel(*texture, 1, 1), (std::vector<std::uint8_t>{255, 255, 255, 128}));
}

TEST(ModelFileTest, ANamedMeshMergesItsPrimitivesAndTakesItsMaterialColour) {
  // Both files must give the same meshes, so every expectation below runs once for each.
  for (const char* file : {"two.gltf", "two-embedded.gltf"}) {
    SCOPED_TRACE(file);
    const GltfMesh trunk = Read(file, "Trunk");
    ASSERT_NE(trunk.mesh, nullptr) << trunk.problem;
    // A quad with normals keeps its four corners; the triangle without gets three of its own.
    EXPECT_EQ(trunk.mesh->VertexCount(), 7u);
    // Two triangles from the quad and one from the single triangle.
    EXPECT_EQ(trunk.mesh->TriangleCount(), 3u);
    // Each primitive's material colour is written to its own vertices. The first vertex therefore
    // shows the quad's colour and the last one the triangle's, which also fixes the order of
    // merging.
    EXPECT_EQ(trunk.mesh->Colors().front(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(trunk.mesh->Colors().back(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(NearVector(trunk.mesh->Normals().front(), Vector3(0, 0, 1)));
    EXPECT_EQ(trunk.mesh->BaseColorTexture(), nullptr);
    // Each primitive counts its vertices from 0 in the file, so a later one's indices must be
    // shifted when merged. This loop checks only that none of them goes past the seven vertices.
    for (std::uint32_t index : trunk.mesh->Indices()) EXPECT_LT(index, 7u);

    const GltfMesh leaves = Read(file, "Leaves");
    ASSERT_NE(leaves.mesh, nullptr) << leaves.problem;
    EXPECT_TRUE(leaves.mesh->Colors().empty()) << "white all over needs no colours";
    for (std::size_t v = 0; v < leaves.mesh->VertexCount(); ++v) {
      if (leaves.mesh->Positions()[v].z > 0.5f) {
        EXPECT_EQ(leaves.mesh->Uvs()[v], Vector2(1, 0)) << "normalised shorts";
      }
    }
    EXPECT_TRUE(NearVector(leaves.mesh->Normals()[0], Vector3(0, 1, 0))) << "flat, facing up";
    // Must hold before the next two lines, which dereference the texture.
    ASSERT_NE(leaves.mesh->BaseColorTexture(), nullptr);
    EXPECT_EQ(leaves.mesh->BaseColorTexture()->file, "checker.png");
    EXPECT_EQ(Pixel(*leaves.mesh->BaseColorTexture(), 1, 0), (std::vector<std::uint8_t>{0, 255, 0, 255}));
  }
}

// With several meshes and no name the reader does not pick one; the message lists the choices in
// the file's order.
TEST(ModelFileTest, AFileOfSeveralMeshesNeedsOneNamed) {
  const GltfMesh unnamed = Read("two.gltf");
  EXPECT_EQ(unnamed.mesh, nullptr);
  EXPECT_EQ(unnamed.problem, "the file holds 2 meshes (\"Trunk\", \"Leaves\"); name one with \"mesh\"");
  const GltfMesh missing = Read("two.gltf", "Branch");
  EXPECT_EQ(missing.mesh, nullptr);
  // Marks the name, not the file, as the fault. That agrees with the "Branch" case in the table
  // below, whose error is expected at the "mesh" key instead of "file".
  EXPECT_TRUE(missing.aboutTheName);
  EXPECT_EQ(missing.problem, "the file has no mesh \"Branch\"; it has \"Trunk\", \"Leaves\"");
}

TEST(ModelFileTest, PicturesAreDecodedToRgbaWithTheFirstRowAtTheTop) {
  const DecodedImage image = ReadImageFile(Fixtures() / "checker.png");
  ASSERT_NE(image.pixels, nullptr) << image.problem;
  EXPECT_EQ(image.width, 2);
  // Two rows of two pixels: red and green, then blue and a half-opaque white. The white stays 255
  // beside an alpha of 128, so colours are not multiplied by alpha.
  EXPECT_EQ(*image.pixels,
            (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));
}

TEST(ModelFileTest, AJpegIsDecodedToo) {
  const DecodedImage image = ReadImageFile(Fixtures() / "grey.jpg");
  ASSERT_NE(image.pixels, nullptr) << image.problem;
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.height, 8);
  for (std::size_t at = 0; at < image.pixels->size(); at += 4) {
    // JPEG is lossy, so the grey may be off by one. The format has no alpha, and the decoder must
    // fill in 255.
    EXPECT_NEAR((*image.pixels)[at], 192, 1);
    EXPECT_EQ((*image.pixels)[at + 3], 255);
  }
}

// Every broken file is refused at the asset's key, and the asset left out.
TEST(ModelFileTest, BrokenModelsAndPicturesAreRefusedWithTheirProblem) {
  // A fault inside a model, its buffers or its textures is reported at "file", since the document
  // has no closer key; a wrong mesh name goes to "mesh" and a wrong size to "width". Paths in a
  // model start from the model's own folder: "../../secret.bin" in bad/escape.gltf becomes
  // "../secret.bin" from the stage's folder, which is outside it. The limit of 393216 elements is
  // six times the 65536 vertices a mesh may have.
  const testing::ProblemCase cases[] = {
      {R"({"meshes": {"m": {"file": "bad/cut.glb"}}})", "/assets/meshes/m/file", "header does not match its size"},
      {R"({"meshes": {"m": {"file": "bad/syntax.gltf"}}})", "/assets/meshes/m/file",
       "its JSON is not valid: line 1, column 42"},
      {R"({"meshes": {"m": {"file": "bad/deep.gltf"}}})", "/assets/meshes/m/file", "nested deeper than 64"},
      {R"({"meshes": {"m": {"file": "bad/escape.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "its buffer \"../../secret.bin\": the path \"../secret.bin\" may not climb out"},
      {R"({"meshes": {"m": {"file": "bad/absolute.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "must be relative to the stage's folder"},
      {R"({"meshes": {"m": {"file": "bad/points.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "primitive 1 of mesh \"Trunk\": it is drawn in mode 0; only triangles (mode 4) can be read"},
      {R"({"meshes": {"m": {"file": "bad/past-end.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "POSITION: accessor 0 reaches past the end of its buffer view"},
      {R"({"meshes": {"m": {"file": "bad/many-elements.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "POSITION: accessor 0 holds 400000 elements, more than the 393216 a mesh may have"},
      {R"({"meshes": {"m": {"file": "bad/signed-colours.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "COLOR_0: accessor 2 is stored in a way it may not be"},
      {R"({"meshes": {"m": {"file": "bad/no-accessor.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "primitive indices accessor out of bounds"},
      {R"({"meshes": {"m": {"file": "bad/view-past-buffer.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "buffer view 0 reaches past the end of buffer 0"},
      {R"({"meshes": {"m": {"file": "bad/corner-past-end.gltf", "mesh": "Trunk"}}})", "/assets/meshes/m/file",
       "a triangle names vertex 200 of 4"},
      {R"({"meshes": {"m": {"file": "bad/texture-not-a-picture.gltf", "mesh": "Leaves"}}})", "/assets/meshes/m/file",
       "not a PNG or JPEG image"},
      {R"({"meshes": {"m": {"file": "bad/texture-escapes.gltf", "mesh": "Leaves"}}})", "/assets/meshes/m/file",
       "the path \"../checker.png\" may not climb out"},
      {R"({"meshes": {"m": {"file": "bad/empty-mesh.gltf"}}})", "/assets/meshes/m/file",
       "mesh \"Nothing\" has no triangles"},
      {R"({"meshes": {"m": {"file": "bad/no-mesh.gltf"}}})", "/assets/meshes/m/file", "the file holds no mesh"},
      {R"({"meshes": {"m": {"file": "bad/not-a-picture.png"}}})", "/assets/meshes/m/file", "its JSON is not valid"},
      {R"({"meshes": {"m": {"file": "two.gltf", "mesh": "Branch"}}})", "/assets/meshes/m/mesh", "no mesh \"Branch\""},
      {R"({"meshes": {"m": {"file": "two.gltf", "mesh": 3}}})", "/assets/meshes/m/mesh", "expected a string"},
      {R"({"meshes": {"m": {"file": "two.gltf", "size": 3}}})", "/assets/meshes/m/size", "unknown key"},
      {R"({"meshes": {"m": {"file": "../two.gltf"}}})", "/assets/meshes/m/file", "may not climb out"},
      {R"({"pictures": {"p": {"file": "bad/not-a-picture.png"}}})", "/assets/pictures/p/file",
       "the picture \"bad/not-a-picture.png\" cannot be used: it is not a PNG or JPEG image"},
      {R"({"pictures": {"p": {"file": "bad/cut.png"}}})", "/assets/pictures/p/file", "cannot be decoded"},
      {R"({"pictures": {"p": {"file": "bad/huffman.jpg"}}})", "/assets/pictures/p/file",
       "cannot be decoded: a Huffman table is broken"},
      {R"({"pictures": {"p": {"file": "bad/huge.png"}}})", "/assets/pictures/p/file",
       "the image is 100000x100000, larger than the 4096x4096 a picture may be"},
      {R"({"pictures": {"p": {"file": "bad/wide.png"}}})", "/assets/pictures/p/file",
       "the image is 5000x1, larger than the 4096x4096 a picture may be"},
      {R"({"pictures": {"p": {"file": "checker.png", "width": 4}}})", "/assets/pictures/p/width",
       "width is declared as 4 but the image's is 2"},
  };
  for (const testing::ProblemCase& c : cases) {
    SCOPED_TRACE(c.json);
    testing::ParsedNode parsed(c.json);
    const AssetLibrary library = ReadAssets(parsed.node, AssetFolder(Fixtures()));
    testing::ExpectFirstProblem(parsed, c);
    // No case declares a material or a sound, so those maps are not looked at.
    EXPECT_TRUE(library.meshes.empty() && library.pictures.empty());
  }
}

TEST(ModelFileTest, AMeshOfTooManyVerticesIsRefused) {
  testing::TemporaryFolder stage;
  // 65536 + 3 = 65539 vertices. That is over the vertex limit but far below the 393216 elements an
  // accessor may hold, so the vertex check is the one that refuses the file.
  const std::size_t vertices = kMostModelVertices + 3;
  // Each position is three floats of four bytes, so the buffer needs 12 bytes a vertex. The JSON
  // below declares the same length, otherwise a size check would fail first.
  testing::WriteFile(stage, "big.bin", std::string(vertices * 12, '\0'));
  testing::WriteFile(stage, "big.gltf",
                     R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "big.bin", "byteLength": )" +
                         std::to_string(vertices * 12) + R"(}], "bufferViews": [{"buffer": 0, "byteLength": )" +
                         std::to_string(vertices * 12) +
                         R"(}], "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3",
      "count": )" + std::to_string(vertices) +
                         R"(}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})");
  const GltfMesh read = ReadGltfMesh(AssetFolder(stage.Path()), "big.gltf", std::nullopt);
  EXPECT_EQ(read.mesh, nullptr);
  // The numbers are written out, so a change to kMostModelVertices needs a change here too. The
  // mesh has no name in the JSON, hence the empty quotes.
  EXPECT_EQ(read.problem, "primitive 0 of mesh \"\": the mesh has 65539 vertices, more than the 65536 a mesh may have");
}

// "tri" needs no mesh name because its file holds one mesh, while "trunk" must choose between two.
// "checker" declares the size its file really has, which is accepted, and "plain" declares none.
TEST(ModelFileTest, AStageDeclaresModelAndPictureFiles) {
  testing::ParsedNode parsed(R"({"meshes": {"tri": {"file": "triangle.glb"}, "trunk": {"file": "two.gltf",
      "mesh": "Trunk"}}, "pictures": {"checker": {"file": "checker.png", "width": 2, "height": 2},
      "plain": {"file": "checker.png"}}})");
  const AssetLibrary library = ReadAssets(parsed.node, AssetFolder(Fixtures()));
  ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();
  EXPECT_EQ(library.meshes.at("tri")->VertexCount(), 3u);
  EXPECT_EQ(library.meshes.at("trunk")->TriangleCount(), 3u);
  const engine::Picture& plain = *library.pictures.at("plain");
  EXPECT_EQ(plain.width, 2) << "the size is the file's";
  EXPECT_EQ(plain.file, "checker.png");
  // The first pixel of the second row is blue, so a picture read through a stage also keeps its
  // top row first.
  EXPECT_EQ(Pixel(plain, 0, 1), (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

}  // namespace
}  // namespace content
