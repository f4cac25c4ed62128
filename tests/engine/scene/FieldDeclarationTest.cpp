/*
 * Declares a small component with fields of many kinds, then reads and writes it through those
 * declarations. Type() leads to the fields, each with a schema and a getter, and the tests compare
 * what passes through them with the component's own members. They also check that references are
 * repointed in copies of a tree and read as empty once their target is destroyed, and that a
 * registry takes a type only once.
 */
#include <gtest/gtest.h>

#include <span>

#include "engine/EngineFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BoundCall.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// The gap at 1 keeps a value apart from its position: Sour is second in the list, but is stored as
// 2.
enum class Flavour { Sweet = 0, Sour = 2 };

constexpr Enumerator kFlavours[] = {{"Sweet", 0}, {"Sour", 2}};
// The unnamed parameter only serves to choose this overload by its type.
std::span<const Enumerator> EnumeratorsOf(Flavour) { return kFlavours; }

struct Crate {
  std::string tag;
  Ref<SceneObject> prefab;
  int size = 3;
  static void DescribeRecord(RecordTypeBuilder<Crate>& record) {
    // Record values carry no names, so the order here is the order in which they are written and
    // read: tag, prefab, size.
    record.Field("tag", &Crate::tag).Field("prefab", &Crate::prefab).Field("size", &Crate::size).AtLeast(0);
  }
};

class Pantry : public ComponentOf<Pantry> {
 public:
  static void Describe(ComponentTypeBuilder<Pantry>& type) {
    // Range and Required apply to the field declared just before them, so moving a line moves its
    // rule. Fields, the property and the state all count as fields; the operation does not, which
    // gives eight.
    type.Name("Pantry")
        .Field("speed", &Pantry::speed)
        .Range(0, 10)
        .Field("flavour", &Pantry::flavour)
        .Field("label", &Pantry::label)
        .Required()
        .Field("shelves", &Pantry::shelves)
        .Field("crates", &Pantry::crates)
        .Field("onOpen", &Pantry::onOpen)
        .Property("count", &Pantry::Count, &Pantry::SetCount)
        .State("opened", &Pantry::opened_)
        .Traced("opened")
        .Operation("Open", &Pantry::Open);
  }
  float speed = 2;
  Flavour flavour = Flavour::Sour;
  Ref<TextLabel> label;
  std::vector<Ref<SceneObject>> shelves;
  std::vector<Crate> crates;
  std::vector<BoundCall> onOpen;
  int Count() const { return count_; }
  void SetCount(int count) { count_ = count < 0 ? 0 : count; }
  void Open() { opened_ = true; }

 private:
  int count_ = 1;
  bool opened_ = false;
};

using FieldDeclarationTest = testing::EngineTest;

TEST_F(FieldDeclarationTest, DeclarationGivesKindsDefaultsAndFlags) {
  const ComponentType& type = Pantry().Type();
  ASSERT_EQ(type.Fields().size(), 8u);
  EXPECT_EQ(type.FindField("speed")->schema.defaultValue, FieldValue(2.0f));
  EXPECT_EQ(*type.FindField("speed")->schema.maximum, 10.0);
  EXPECT_EQ(type.FindField("flavour")->schema.defaultValue, FieldValue(2));
  EXPECT_EQ(DescribeFieldType(type.FindField("flavour")->schema.type), "one of Sweet, Sour");
  EXPECT_TRUE(type.FindField("label")->schema.required);
  EXPECT_EQ(DescribeFieldType(type.FindField("label")->schema.type), "TextLabel");
  EXPECT_EQ(DescribeFieldType(type.FindField("crates")->schema.type), "list of record");
  EXPECT_FALSE(type.FindField("opened")->schema.authored);
  EXPECT_TRUE(type.HoldsReferences());
  EXPECT_TRUE(type.HasTracedFields());
}

TEST_F(FieldDeclarationTest, ValuesRoundTripAndReferencesRepointInCopies) {
  SceneObject& root = engine.GetScene().CreateObject("Root");
  SceneObject& shelf = engine.GetScene().CreateObject("Shelf", &root);
  auto& label = shelf.AddComponent<TextLabel>();
  auto& pantry = root.AddComponent<Pantry>();
  const ComponentType& type = pantry.Type();
  type.FindField("label")->set(pantry, ComponentReference{label.GetHandle()});
  type.FindField("shelves")->set(pantry, FieldValues{ObjectReference{shelf.GetHandle()}});
  type.FindField("crates")->set(pantry,
                                FieldValues{FieldRecord{{std::string("a"), ObjectReference{shelf.GetHandle()}, 4}}});
  // Goes through SetCount, not straight to the member, so -5 arrives as 0.
  type.FindField("count")->set(pantry, -5);
  EXPECT_EQ(pantry.label.Get(), &label);
  EXPECT_EQ(pantry.crates.at(0).size, 4);
  EXPECT_EQ(pantry.Count(), 0);

  // A handle of the wrong kind is never taken.
  type.FindField("label")->set(pantry, ComponentReference{shelf.GetHandle()});
  // The label pointed at a live component before; the refused handle empties it instead of leaving
  // the old target.
  EXPECT_FALSE(pantry.label);

  pantry.label = &label;
  SceneObject& copy = engine.GetScene().Instantiate(root);
  const auto& copied = *copy.GetComponent<Pantry>();
  SceneObject* copiedShelf = copy.Children().at(0);
  // The copy refers to its own shelf at each depth: alone, in a list and in a record inside a
  // list.
  EXPECT_EQ(copied.label.Get(), copiedShelf->GetComponent<TextLabel>());
  EXPECT_EQ(copied.shelves.at(0).Get(), copiedShelf);
  EXPECT_EQ(copied.crates.at(0).prefab.Get(), copiedShelf);
}

// A reference whose target died reads as empty, as the Ref itself does.
TEST_F(FieldDeclarationTest, ReferencesToTheDeadReadAsEmpty) {
  SceneObject& root = engine.GetScene().CreateObject("Root");
  // A root of its own, so that destroying it leaves the pantry alive.
  SceneObject& shelf = engine.GetScene().CreateObject("Shelf");
  auto& pantry = root.AddComponent<Pantry>();
  pantry.label = &shelf.AddComponent<TextLabel>();
  pantry.shelves = {&shelf};
  pantry.crates = {Crate{"a", &shelf}};
  pantry.onOpen = {BoundCall{&shelf, "SetText", {}}};
  engine.GetScene().Destroy(shelf);
  RunFrames(1);
  // Lists keep their length and the rest of their contents. The shelf becomes one empty entry, and
  // the crate keeps its tag and its default size of 3; only the handles are cleared.
  const std::pair<const char*, FieldValue> cases[] = {
      {"label", ComponentReference{}},
      {"shelves", FieldValues{ObjectReference{}}},
      {"crates", FieldValues{FieldRecord{{std::string("a"), ObjectReference{}, 3}}}},
      {"onOpen", FieldValues{CallValue{Handle{}, "SetText", {}}}},
  };
  for (const auto& [field, read] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(pantry.Type().FindField(field)->get(pantry), read);
  }
}

TEST_F(FieldDeclarationTest, RegistryFindsByNameAndRefusesTwins) {
  ComponentRegistry registry;
  registry.Add<Pantry>();
  ASSERT_NE(registry.Find("Pantry"), nullptr);
  // The cast proves that the prototype is a real Pantry and not merely something listed under the
  // name.
  EXPECT_NE(dynamic_cast<const Pantry*>(registry.Find("Pantry")->prototype.get()), nullptr);
  EXPECT_EQ(registry.Find("Larder"), nullptr);
  EXPECT_THROW(registry.Add<Pantry>(), std::logic_error);
}

}  // namespace
}  // namespace engine
