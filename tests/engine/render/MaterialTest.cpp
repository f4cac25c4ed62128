/*
 * Checks the named properties of a material and the way a mesh renderer combines them with its own
 * overrides. A renderer starts out pointing at a shared material and makes a private copy when
 * Material() is first asked for. A property block lies on top of whichever material is in use, and
 * the Effective getters read through both layers, ending at a neutral value. The tests follow
 * edits through these layers to show which renderers see them and which must not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/math/MathTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine::testing {
namespace {

// Both differ from each other and from the white that a missing colour reads as, so a lost write
// cannot pass for a kept one.
const Color kOchre(0.8f, 0.5f, 0.1f, 1.0f);
const Color kMoss(0.2f, 0.5f, 0.2f, 1.0f);

TEST(MaterialPropertiesTest, ANameHoldsOneKindAndMissingOnesReadNeutral) {
  Material material("Lit");
  EXPECT_FALSE(material.HasProperty("_Glossiness"));
  // A missing colour reads white, which leaves a tint unchanged, while the other kinds read as
  // zero or an empty slot.
  EXPECT_EQ(material.GetColor("_Color"), Color::White());
  EXPECT_EQ(material.GetFloat("_Glossiness"), 0);
  EXPECT_EQ(material.GetVector("_Wind"), Vector4());
  EXPECT_EQ(material.GetTexture("_MainTex"), TextureSlot());

  material.SetFloat("_Glossiness", 0.4f);
  EXPECT_TRUE(material.HasProperty("_Glossiness"));
  EXPECT_EQ(material.GetFloat("_Glossiness"), 0.4f);
  // Another kind under the same name replaces it rather than living beside it.
  material.SetColor("_Glossiness", kOchre);
  EXPECT_EQ(material.GetColor("_Glossiness"), kOchre);
  // Find tells a missing value from a stored zero by returning null, whereas GetFloat gives 0 for
  // both.
  EXPECT_EQ(material.Find<float>("_Glossiness"), nullptr);
  EXPECT_EQ(material.GetFloat("_Glossiness"), 0);
}

// Picture, offset and scale share one slot, but each setter touches its own part, so swapping
// grass for rock leaves the tiling alone.
TEST(MaterialPropertiesTest, ATexturesPlacementOutlivesAChangeOfPicture) {
  Material material;
  auto grass = std::make_shared<Picture>();
  grass->name = "grass";
  auto rock = std::make_shared<Picture>();
  rock->name = "rock";
  // Set before there is a picture, so the slot has to exist without one and keep the scale until
  // the picture arrives.
  material.SetTextureScale("_MainTex", Vector2(4, 2));
  material.SetTexture("_MainTex", grass);
  material.SetTextureOffset("_MainTex", Vector2(0.5f, 0));
  material.SetTexture("_MainTex", rock);
  const TextureSlot slot = material.GetTexture("_MainTex");
  EXPECT_EQ(slot.picture.get(), rock.get());
  EXPECT_EQ(slot.offset, Vector2(0.5f, 0));
  EXPECT_EQ(slot.scale, Vector2(4, 2));
}

TEST(MaterialPropertiesTest, TheMainColourIsTheBaseColourWhereThereIsOne) {
  struct Case {
    std::vector<std::string> colours;
    // Views of string literals, which last as long as the program, so no copy is needed.
    std::string_view main;
  };
  const Case cases[] = {
      {{}, "_Color"},
      {{"_Color"}, "_Color"},
      {{"_BaseColor"}, "_BaseColor"},
      {{"_Color", "_BaseColor"}, "_BaseColor"},
  };
  for (const Case& example : cases) {
    Material material;
    for (const std::string& name : example.colours) material.SetColor(name, kMoss);
    // Holding _BaseColor decides the name; otherwise it is _Color, even for a material with no
    // colours at all.
    EXPECT_EQ(material.MainColorProperty(), example.main);
    // Writes under the name just reported. In the first case this creates _Color on an empty
    // material, and in the last one _BaseColor takes the new colour.
    material.SetMainColor(kOchre);
    EXPECT_EQ(material.GetColor(example.main), kOchre);
    EXPECT_EQ(material.MainColor(), kOchre);
  }
}

class MeshRendererTest : public EngineTest {
 protected:
  // Member initialisers run before this body, so the material already exists although it is
  // declared further down.
  MeshRendererTest() { shared->SetColor("_Color", kMoss); }
  MeshRenderer& MakeRenderer(const char* name) {
    MeshRenderer& renderer = GetScene().CreateObject(name).AddComponent<MeshRenderer>();
    // Renderers made here hold the same material object and not equal copies, which is what lets
    // an edit of it reach several of them.
    renderer.SetSharedMaterial(shared);
    return renderer;
  }
  std::shared_ptr<Material> shared = std::make_shared<Material>("Lit", "Moss");
};

TEST_F(MeshRendererTest, ItsOwnMaterialIsACopyOnlyItSees) {
  MeshRenderer& first = MakeRenderer("First");
  MeshRenderer& second = MakeRenderer("Second");
  // The first call clones the shared material and switches this renderer to the clone, which
  // starts with the same shader and properties.
  Material& own = first.Material();
  EXPECT_EQ(own.GetColor("_Color"), kMoss);
  EXPECT_EQ(own.ShaderName(), "Lit");
  own.SetColor("_Color", kOchre);

  EXPECT_EQ(&first.Material(), &own) << "made once";
  // Once the copy is made, the renderer reports it as its shared material too, so comparing with
  // the material it was given no longer matches.
  EXPECT_EQ(first.SharedMaterial().get(), &own);
  EXPECT_TRUE(first.HasOwnMaterial());
  EXPECT_EQ(shared->GetColor("_Color"), kMoss);
  EXPECT_EQ(second.EffectiveColor("_Color"), kMoss);
  EXPECT_EQ(first.EffectiveColor("_Color"), kOchre);

  // Edits of the shared material reach those that still share it.
  shared->SetFloat("_Glossiness", 0.7f);
  EXPECT_EQ(second.EffectiveFloat("_Glossiness"), 0.7f);
  // The copy was taken before this property was set, and later edits of the source do not flow
  // into it.
  EXPECT_EQ(first.EffectiveFloat("_Glossiness"), 0);

  // Assigning a material drops the private copy; the next Material() clones afresh instead of
  // handing out the assigned object.
  first.SetSharedMaterial(shared);
  EXPECT_FALSE(first.HasOwnMaterial());
  EXPECT_NE(&first.Material(), shared.get());
}

TEST_F(MeshRendererTest, ARendererWithoutAMaterialGetsAPlainOne) {
  MeshRenderer& bare = GetScene().CreateObject("Bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(bare.SharedMaterial(), nullptr);
  EXPECT_EQ(bare.EffectiveColor("_Color"), Color::White());
  // There is nothing to clone here, so a new material is made and the renderer keeps it, as the
  // colour read back shows.
  bare.Material().SetMainColor(kOchre);
  EXPECT_EQ(bare.EffectiveColor("_Color"), kOchre);
}

TEST_F(MeshRendererTest, ACopyOfATemplateSharesTheTemplatesMaterialUntilItAsks) {
  SceneObject& pattern = GetScene().CreateTemplate("Pattern");
  MeshRenderer& original = pattern.AddComponent<MeshRenderer>();
  original.SetSharedMaterial(shared);
  // The template now has a material of its own, and this one, not the moss one, is what its copies
  // start from.
  original.Material().SetColor("_Color", kOchre);

  MeshRenderer& copy = *GetScene().Instantiate(pattern).GetComponent<MeshRenderer>();
  EXPECT_FALSE(copy.HasOwnMaterial());
  EXPECT_EQ(copy.EffectiveColor("_Color"), kOchre);
  // Asking clones for the copy alone, so writing red here must leave the template and its later
  // copies ochre.
  copy.Material().SetColor("_Color", Color::Red());
  EXPECT_EQ(original.EffectiveColor("_Color"), kOchre);
}

// A live renderer goes on changing its own material (a hit flash, wear), and
// what it does after the copy was made must not show on the copy.
TEST_F(MeshRendererTest, ACopyOfALiveRendererWithItsOwnMaterialKeepsItsLookWhenTheOriginalChanges) {
  MeshRenderer& original = MakeRenderer("Rock");
  original.Material().SetColor("_Color", kOchre);

  MeshRenderer& copy = *GetScene().Instantiate(original.Object()).GetComponent<MeshRenderer>();
  // The original already has its own material, so this edits it in place. Had the copy been left
  // pointing at that object, it would turn red as well.
  original.Material().SetColor("_Color", Color::Red());
  copy.Material().SetFloat("_Wear", 0.5f);

  // The look is the one at the moment of copying.
  EXPECT_EQ(copy.EffectiveColor("_Color"), kOchre);
  EXPECT_EQ(original.EffectiveFloat("_Wear"), 0);
  EXPECT_EQ(shared->GetColor("_Color"), kMoss);
}

TEST_F(MeshRendererTest, ChangingOnePropertyOfTheBlockKeepsTheOthers) {
  MeshRenderer& renderer = MakeRenderer("Rock");
  MaterialPropertyBlock block;
  block.SetFloat("_Stale", 1);
  // Filling a block replaces what it held before, so _Stale must be gone even though the renderer
  // has nothing to give.
  renderer.GetPropertyBlock(block);
  EXPECT_TRUE(block.IsEmpty()) << "a renderer without a block hands out an empty one";

  block.SetColor("_Color", kOchre);
  block.SetVector("_Wind", Vector4(1, 0, 0, 2));
  renderer.SetPropertyBlock(block);

  MaterialPropertyBlock again;
  // Setting a block replaces the former one as a whole. Without reading it first, the colour and
  // the wind would be lost when _Wear is set.
  renderer.GetPropertyBlock(again);
  again.SetFloat("_Wear", 0.5f);
  renderer.SetPropertyBlock(again);

  EXPECT_EQ(renderer.EffectiveColor("_Color"), kOchre);
  EXPECT_EQ(renderer.EffectiveVector("_Wind"), Vector4(1, 0, 0, 2));
  EXPECT_EQ(renderer.EffectiveFloat("_Wear"), 0.5f);
  EXPECT_EQ(shared->GetColor("_Color"), kMoss) << "the block never writes into the material";
}

// A value is looked up by name and kind, first in the block, then in the material, and last as the
// neutral default.
TEST_F(MeshRendererTest, TheBlockWinsOnlyWhereItHoldsThatKind) {
  MeshRenderer& renderer = MakeRenderer("Rock");
  shared->SetFloat("_Wear", 0.25f);
  MaterialPropertyBlock block;
  block.SetFloat("_Color", 3);  // not a colour: the material's colour still shows
  block.SetFloat("_Shine", 0.9f);
  renderer.SetPropertyBlock(block);

  EXPECT_EQ(renderer.EffectiveColor("_Color"), kMoss);
  EXPECT_EQ(renderer.EffectiveFloat("_Wear"), 0.25f);
  EXPECT_EQ(renderer.EffectiveFloat("_Shine"), 0.9f);
  EXPECT_EQ(renderer.EffectiveFloat("_Missing"), 0);

  // An empty block takes the overrides away, so _Shine falls through to the material, which lacks
  // it, and reads 0.
  renderer.SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_EQ(renderer.EffectiveFloat("_Shine"), 0);
}

}  // namespace
}  // namespace engine::testing
