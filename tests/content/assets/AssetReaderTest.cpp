/*
 * Checks how the "assets" part of a stage document becomes an AssetLibrary of meshes, pictures,
 * materials and sounds. Each test parses JSON text into a ParsedNode, hands its node to ReadAssets
 * together with a temporary stage folder filled by the fixture, and then looks at two results: the
 * returned library and the errors gathered in the ParsedNode. Good documents are compared with
 * literal values or with what the engine's own builders give for the same arguments. Faulty ones
 * must name the place and the problem, and must keep the faulty asset out of the library.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/assets/AssetReader.h"
#include "content/assets/AssetTestSupport.h"
#include "engine/audio/SoundSynthesis.h"
#include "engine/render/PrimitiveMeshes.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The path starts from this source file and not from the working directory, so fixtures stay next
// to the tests that use them. A file that cannot be opened gives an empty string and no error
// here; the failure shows only later, when a test reads the picture made from it.
std::string ReadFixture(const std::string& name) {
  // Binary mode matters for the PNG bytes: a text mode that translates line ends would change
  // them.
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// googletest makes a new fixture object for each test, so every test starts with its own folder
// holding just these three files. The constructor can write to the folder because members are
// initialised before its body runs.
class AssetReaderTest : public ::testing::Test {
 protected:
  AssetReaderTest() {
    testing::WriteFile(stage, "ui/gold.png", ReadFixture("checker.png"));
    // The empty braces take WaveFormat's defaults: mono, 16 bits, 8000 samples a second. Three
    // samples make six bytes of data, and the sound test expects them back divided by 32768.
    testing::WriteFile(stage, "sounds/hit.wav", testing::WaveFile({}, testing::Pcm16({0, 100, -100})));
    // Just the four-byte tag, with no size and no chunks after it, for the case that expects "too
    // short".
    testing::WriteFile(stage, "sounds/bad.wav", "RIFF");
  }

  // Problems are not part of the return value. They land in parsed.errors, which the node was
  // built with, so a test must look there after this call to know whether the read succeeded.
  AssetLibrary Read(testing::ParsedNode& parsed) const { return ReadAssets(parsed.node, AssetFolder(stage.Path())); }

  testing::TemporaryFolder stage;
};

// Compares floats exactly, which works because both meshes come from the same builder with the
// same arguments. Texture coordinates and colours are not compared, so a difference there goes
// unnoticed.
bool SameMesh(const engine::Mesh& a, const engine::Mesh& b) {
  return a.Positions() == b.Positions() && a.Indices() == b.Indices() && a.Normals() == b.Normals();
}

// Entries with all their keys show that each value reaches the right builder argument. "unit" and
// "spire" give only the primitive, so the reader's defaults must equal the default arguments of
// BuildBoxMesh and BuildConeMesh; changing one side alone breaks this test.
TEST_F(AssetReaderTest, MeshesAreBuiltByThePrimitiveBuilders) {
  testing::ParsedNode parsed(R"({"meshes": {
      "crate": {"primitive": "box", "size": [2, 1, 3]},
      "unit": {"primitive": "box"},
      "field": {"primitive": "plane", "size": [4, 6], "segmentsX": 2, "segmentsZ": 3},
      "ball": {"primitive": "sphere", "radius": 2, "longitudeSegments": 8, "latitudeSegments": 6},
      "post": {"primitive": "cylinder", "radius": 0.25, "height": 3, "segments": 6},
      "spire": {"primitive": "cone"},
      "pill": {"primitive": "capsule", "radius": 0.3, "height": 1.5, "segments": 12, "ringsPerCap": 4}}})");
  const AssetLibrary library = Read(parsed);
  ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();
  const std::pair<const char*, std::shared_ptr<const engine::Mesh>> expected[] = {
      {"crate", engine::BuildBoxMesh(Vector3(2, 1, 3))},      {"unit", engine::BuildBoxMesh()},
      {"field", engine::BuildPlaneMesh(Vector2(4, 6), 2, 3)}, {"ball", engine::BuildSphereMesh(2, 8, 6)},
      {"post", engine::BuildCylinderMesh(0.25f, 3, 6)},       {"spire", engine::BuildConeMesh()},
      {"pill", engine::BuildCapsuleMesh(0.3f, 1.5f, 12, 4)},
  };
  // Equal counts here, and every expected name found below, together prove that the library holds
  // no extra mesh.
  ASSERT_EQ(library.meshes.size(), std::size(expected));
  for (const auto& [name, mesh] : expected) {
    SCOPED_TRACE(name);
    // Stops the test before at() would throw for a name that is not there.
    ASSERT_TRUE(library.meshes.count(name));
    EXPECT_TRUE(SameMesh(*library.meshes.at(name), *mesh));
  }
}

TEST_F(AssetReaderTest, PicturesComeFromAFileOrAColour) {
  // "white" leaves out its height and the fourth colour component; both must come out as 1.
  testing::ParsedNode parsed(R"({"pictures": {
      "gold": {"file": "ui/gold.png", "width": 2, "height": 2},
      "white": {"color": [1, 0.5, 0], "width": 2}}})");
  const AssetLibrary library = Read(parsed);
  ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();
  const engine::Picture& gold = *library.pictures.at("gold");
  EXPECT_EQ(gold.name, "gold");
  EXPECT_EQ(gold.file, "ui/gold.png");
  EXPECT_EQ(gold.width, 2);
  EXPECT_EQ(gold.height, 2);
  ASSERT_NE(gold.pixels, nullptr);
  // 2 x 2 pixels of four bytes each make 16.
  EXPECT_EQ(gold.pixels->size(), 16u);
  const engine::Picture& white = *library.pictures.at("white");
  EXPECT_EQ(white.file, "");
  EXPECT_EQ(white.color, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(white.width, 2);
  EXPECT_EQ(white.height, 1);
}

TEST_F(AssetReaderTest, MaterialsHoldEachKindOfPropertyAndTheirPictures) {
  // The document covers one property of each kind on "lawn" and none on "plain", which must fall
  // back to the "Standard" shader and hold nothing.
  testing::ParsedNode parsed(R"({
      "pictures": {"grass": {"color": [0, 1, 0]}},
      "materials": {
        "lawn": {"shader": "Terrain", "colors": {"_BaseColor": [0.5, 0.5, 0.5, 0.25]}, "floats": {"_Glossiness": 0.5},
                 "vectors": {"_Wind": [1, 2, 3, 4]},
                 "textures": {"_MainTex": {"picture": "grass", "offset": [0.5, 0], "scale": [2, 2]}}},
        "plain": {}}})");
  const AssetLibrary library = Read(parsed);
  ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();
  const engine::Material& lawn = *library.materials.at("lawn");
  EXPECT_EQ(lawn.Name(), "lawn");
  EXPECT_EQ(lawn.ShaderName(), "Terrain");
  // MainColor() is filled from the "_BaseColor" entry, including its alpha of 0.25.
  EXPECT_EQ(lawn.MainColor(), Color(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(lawn.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(lawn.GetVector("_Wind"), Vector4(1, 2, 3, 4));
  const engine::TextureSlot slot = lawn.GetTexture("_MainTex");
  // Compares pointers: the material must share the library's picture, not hold an equal copy. This
  // needs pictures to be available by the time a material's textures are resolved.
  EXPECT_EQ(slot.picture, library.pictures.at("grass"));
  EXPECT_EQ(slot.offset, Vector2(0.5f, 0));
  EXPECT_EQ(slot.scale, Vector2(2, 2));
  EXPECT_EQ(library.materials.at("plain")->ShaderName(), "Standard");
  EXPECT_TRUE(library.materials.at("plain")->IsEmpty());
}

TEST_F(AssetReaderTest, SoundsComeFromAWaveFileOrTheSynthesizer) {
  testing::ParsedNode parsed(R"({"sounds": {
      "hit": {"file": "sounds/hit.wav"},
      "coin": {"synth": {"waveform": "Square", "frequency": 880, "endFrequency": 1760, "duration": 0.1,
                         "attack": 0.01, "decay": 0.02, "volume": 0.5, "sampleRate": 11025, "seed": 7}}}})");
  const AssetLibrary library = Read(parsed);
  ASSERT_TRUE(parsed.errors.Empty()) << parsed.Problems();
  // 16-bit samples are scaled by 1/32768, so 100 becomes about 0.00305 and -100 the same below
  // zero.
  EXPECT_EQ(library.sounds.at("hit")->Samples(), (std::vector<float>{0.0f, 100 / 32768.0f, -100 / 32768.0f}));
  // Repeats the JSON values field by field, so a key that the reader drops or puts in the wrong
  // field can change the clip. The exact comparison relies on the synthesizer giving the same
  // samples for the same definition.
  engine::SynthDefinition coin;
  coin.name = "coin";
  coin.waveform = engine::Waveform::Square;
  coin.frequency = 880;
  coin.endFrequency = 1760;
  coin.duration = 0.1f;
  coin.attack = 0.01f;
  coin.decay = 0.02f;
  coin.volume = 0.5f;
  coin.sampleRate = 11025;
  coin.seed = 7;
  const auto expected = engine::SynthesizeClip(coin);
  EXPECT_EQ(library.sounds.at("coin")->Name(), "coin");
  EXPECT_EQ(library.sounds.at("coin")->Samples(), expected->Samples());
}

TEST_F(AssetReaderTest, EachProblemIsReportedAtItsPointerAndTheAssetLeftOut) {
  // The text is the content of "/assets", so pointers start there. A missing key is reported at
  // the object that lacks it, an unknown key at the key itself. A size outside its range is
  // reported at the whole list, but a colour component at its own index, as in "/color/1" for the
  // 2 in [1, 2, 1]. Pointers are matched whole, messages only in part, so wording around the
  // quoted part may change freely.
  const testing::ProblemCase cases[] = {
      {R"({"textures": {}})", "/assets/textures", "unknown key \"textures\""},
      {R"({"meshes": []})", "/assets/meshes", "expected an object"},
      {R"({"meshes": {"": {"primitive": "box"}}})", "/assets/meshes/", "may not be empty"},
      {R"({"meshes": {"m": {"size": [1, 1, 1]}}})", "/assets/meshes/m", "missing key \"primitive\""},
      {R"({"meshes": {"m": {"primitive": "torus"}}})", "/assets/meshes/m/primitive", "unknown primitive \"torus\""},
      {R"({"meshes": {"m": {"primitive": "box", "radius": 1}}})", "/assets/meshes/m/radius", "unknown key"},
      {R"({"meshes": {"m": {"primitive": "box", "size": [1, 0, 1]}}})", "/assets/meshes/m/size", "between 0.01"},
      {R"({"meshes": {"m": {"primitive": "box", "size": [1, 1]}}})", "/assets/meshes/m/size", "list of 3 numbers"},
      {R"({"meshes": {"m": {"primitive": "sphere", "radius": -1}}})", "/assets/meshes/m/radius",
       "between 0.01 and 10000, got -1"},
      {R"({"meshes": {"m": {"primitive": "cone", "segments": 100000}}})", "/assets/meshes/m/segments",
       "between 1 and 256"},
      {R"({"meshes": {"m": {"primitive": "plane", "size": [1, -2]}}})", "/assets/meshes/m/size", "between 0.01"},
      // Sizes that would overflow into infinite or NaN vertices, or vanish into zero normals.
      {R"({"meshes": {"m": {"primitive": "capsule", "radius": 3e38}}})", "/assets/meshes/m/radius",
       "between 0.01 and 10000, got 3e+38"},
      {R"({"meshes": {"m": {"primitive": "cylinder", "height": 1e-30}}})", "/assets/meshes/m/height", "between 0.01"},
      {R"({"meshes": {"m": {"primitive": "box", "size": [3e38, 3e38, 1]}}})", "/assets/meshes/m/size",
       "between 0.01 and 10000"},
      {R"({"meshes": {"m": {"primitive": "box", "size": [0.001, 0.001, 1]}}})", "/assets/meshes/m/size",
       "between 0.01"},
      {R"({"meshes": {"m": {"primitive": "plane", "size": [1e30, 1]}}})", "/assets/meshes/m/size", "between 0.01"},
      {R"({"pictures": {"p": {"width": 4}}})", "/assets/pictures/p", "not neither"},
      {R"({"pictures": {"p": {"color": [1, 1, 1], "file": "ui/gold.png"}}})", "/assets/pictures/p", "not both"},
      {R"({"pictures": {"p": {"color": [1, 2, 1]}}})", "/assets/pictures/p/color/1", "between 0 and 1, got 2"},
      {R"({"pictures": {"p": {"color": [1, 1, 1], "width": 0}}})", "/assets/pictures/p/width", "between 1 and"},
      {R"({"pictures": {"p": {"file": "ui/none.png"}}})", "/assets/pictures/p/file", "does not exist"},
      {R"({"pictures": {"p": {"file": "../x.png"}}})", "/assets/pictures/p/file", "climb out"},
      {R"({"materials": {"m": {"ints": {}}}})", "/assets/materials/m/ints", "unknown key \"ints\""},
      {R"({"materials": {"m": {"shader": 3}}})", "/assets/materials/m/shader", "expected a string"},
      {R"({"materials": {"m": {"floats": {"_A": "x"}}}})", "/assets/materials/m/floats/_A", "expected a number"},
      {R"({"materials": {"m": {"vectors": {"_A": [1, 2, 3]}}}})", "/assets/materials/m/vectors/_A", "4 numbers"},
      {R"({"materials": {"m": {"colors": {"_A": [1, 1, 1]}, "floats": {"_A": 1}}}})", "/assets/materials/m/floats/_A",
       "given twice"},
      // The main colour's names hold colours only: the game reads and writes them as one.
      {R"({"materials": {"m": {"floats": {"_BaseColor": 1}}}})", "/assets/materials/m/floats/_BaseColor",
       "\"_BaseColor\" holds the main colour"},
      {R"({"materials": {"m": {"textures": {"_Color": {"picture": null}}}}})", "/assets/materials/m/textures/_Color",
       "\"_Color\" holds the main colour"},
      {R"({"materials": {"m": {"textures": {"_T": {"picture": "lawn"}}}}})", "/assets/materials/m/textures/_T/picture",
       "unknown picture \"lawn\""},
      {R"({"materials": {"m": {"textures": {"_T": {"scale": [1, 1]}}}}})", "/assets/materials/m/textures/_T",
       "missing key \"picture\""},
      {R"({"sounds": {"s": {}}})", "/assets/sounds/s", "not neither"},
      {R"({"sounds": {"s": {"file": "sounds/bad.wav"}}})", "/assets/sounds/s/file", "too short"},
      {R"({"sounds": {"s": {"file": "sounds/hit.wav", "loop": true}}})", "/assets/sounds/s/loop", "unknown key"},
      {R"({"sounds": {"s": {"synth": {"waveform": "Sin"}}}})", "/assets/sounds/s/synth/waveform",
       "unknown waveform \"Sin\"; expected one of Sine, Square"},
      {R"({"sounds": {"s": {"synth": {"duration": 60}}}})", "/assets/sounds/s/synth/duration", "between"},
      {R"({"sounds": {"s": {"synth": {"sampleRate": 100}}}})", "/assets/sounds/s/synth/sampleRate", "between 8000"},
      {R"({"sounds": {"s": {"synth": {"pitch": 1}}}})", "/assets/sounds/s/synth/pitch", "unknown key"},
  };
  for (const testing::ProblemCase& c : cases) {
    SCOPED_TRACE(c.json);
    testing::ParsedNode parsed(c.json);
    const AssetLibrary library = Read(parsed);
    testing::ExpectFirstProblem(parsed, c);
    // Each document declares at most one asset, so leaving it out must leave all four maps empty.
    EXPECT_TRUE(library.meshes.empty() && library.pictures.empty() && library.materials.empty() &&
                library.sounds.empty());
  }
}

// The size 1 of "bad" is a number where a list is needed. That must cost one error and one mesh,
// while "good" is still read after it.
TEST_F(AssetReaderTest, AFaultyAssetLeavesTheOthersAndTheyAreFoundByKind) {
  testing::ParsedNode parsed(R"({"meshes": {"bad": {"primitive": "box", "size": 1}, "good": {"primitive": "box"}},
                                  "pictures": {"good": {"color": [1, 1, 1]}}})");
  const AssetLibrary library = Read(parsed);
  EXPECT_EQ(parsed.errors.All().size(), 1u);
  EXPECT_FALSE(library.Find(engine::AssetKind::Mesh, "bad"));
  // Names are separate for each kind: "good" is both a mesh and a picture here, and looking it up
  // as a material finds nothing.
  const auto mesh = library.Find(engine::AssetKind::Mesh, "good");
  ASSERT_TRUE(mesh);
  // std::get throws if the variant holds another kind, so this line checks the type as well as the
  // pointer.
  EXPECT_EQ(std::get<std::shared_ptr<const engine::Mesh>>(*mesh), library.meshes.at("good"));
  EXPECT_TRUE(library.Find(engine::AssetKind::Picture, "good"));
  EXPECT_FALSE(library.Find(engine::AssetKind::Material, "good"));
}

}  // namespace
}  // namespace content
