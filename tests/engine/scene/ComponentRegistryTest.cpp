/*
 * Checks the registry of component types: which types it lists, how their fields are declared, and
 * what reading and writing those fields does. The fixture fills a fresh registry for each test.
 * Several tests walk all registered types, so a newly registered component is covered by them
 * without further code, while the table of expected names must grow with it. Others write through
 * fields and look at the outcome in the physics world, in a slider and in a copied template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/EngineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CallRelay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

class ComponentRegistryTest : public testing::EngineTest {
 protected:
  ComponentRegistryTest() { RegisterEngineComponents(registry); }

  // A component of the type on a dormant object, as a loader writes it.
  Component& MakeDormant(const RegisteredComponent& registered) {
    // Creation hooks wait until such an object is awakened, so a test sees just what the field
    // functions do.
    return GetScene().CreateDormant(registered.type->Name()).AddComponent(registered.make());
  }
  static void Write(Component& component, std::string_view field, const FieldValue& value) {
    const FieldDeclaration* declaration = component.Type().FindField(field);
    // A failed ASSERT returns from this helper only. It keeps a null declaration from being used,
    // but the calling test goes on.
    ASSERT_NE(declaration, nullptr) << field;
    declaration->set(component, value);
  }

  ComponentRegistry registry;
};

std::string Where(const ComponentType& type, const FieldDeclaration& field) {
  return type.Name() + "." + field.schema.name;
}

// The numbers a value holds: one, or a vector's parts; none for others.
std::vector<double> NumbersOf(const FieldValue& value) {
  // Each As gives null when the value holds another kind. An empty result tells the caller that a
  // range makes no sense for this field.
  if (const float* number = value.As<float>()) return {*number};
  if (const int* number = value.As<int>()) return {static_cast<double>(*number)};
  if (const auto* vector = value.As<Vector2>()) return {vector->x, vector->y};
  if (const auto* vector = value.As<Vector3>()) return {vector->x, vector->y, vector->z};
  return {};
}

bool IsLowerCamelCase(const std::string& name) {
  // The cast matters because these functions are undefined for negative values, which a plain char
  // may have. Digits pass after the first letter; underscores, dashes and spaces do not.
  return !name.empty() && std::islower(static_cast<unsigned char>(name[0])) &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

TEST_F(ComponentRegistryTest, EveryEngineTypeIsRegisteredUnderItsClassName) {
  struct Expected {
    const char* name;
    const ComponentType& type;
  };
  // The order counts as much as the names: entry i is compared with the i-th registered type, so
  // this table follows the order of registration. A component registered in the middle belongs at
  // the same place here.
  const Expected expected[] = {
      {"BoxCollider", ComponentTypeOf<BoxCollider>()},
      {"SphereCollider", ComponentTypeOf<SphereCollider>()},
      {"CapsuleCollider", ComponentTypeOf<CapsuleCollider>()},
      {"RigidBody", ComponentTypeOf<RigidBody>()},
      {"CharacterMover", ComponentTypeOf<CharacterMover>()},
      {"MeshFilter", ComponentTypeOf<MeshFilter>()},
      {"MeshRenderer", ComponentTypeOf<MeshRenderer>()},
      {"ParticleEffect", ComponentTypeOf<ParticleEffect>()},
      {"Camera", ComponentTypeOf<Camera>()},
      {"Animator", ComponentTypeOf<Animator>()},
      {"SoundSource", ComponentTypeOf<SoundSource>()},
      {"VirtualJoystick", ComponentTypeOf<VirtualJoystick>()},
      {"Canvas", ComponentTypeOf<Canvas>()},
      {"ElementRect", ComponentTypeOf<ElementRect>()},
      {"CanvasGroup", ComponentTypeOf<CanvasGroup>()},
      {"Image", ComponentTypeOf<Image>()},
      {"TextLabel", ComponentTypeOf<TextLabel>()},
      {"Button", ComponentTypeOf<Button>()},
      {"Slider", ComponentTypeOf<Slider>()},
      {"CallRelay", ComponentTypeOf<CallRelay>()},
  };
  const auto& all = registry.All();
  ASSERT_EQ(all.size(), std::size(expected));
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    // Types are compared by address: there is one type object per class, and the registry, a new
    // component and the prototype must all lead to that same object.
    EXPECT_EQ(all[i].type, &expected[i].type);
    EXPECT_EQ(all[i].type->Name(), expected[i].name);
    EXPECT_EQ(registry.Find(expected[i].name), &all[i]);
    EXPECT_EQ(&all[i].make()->Type(), all[i].type);
    EXPECT_EQ(&all[i].prototype->Type(), all[i].type);
  }
}

TEST_F(ComponentRegistryTest, FieldsAreWellFormed) {
  for (const RegisteredComponent& registered : registry.All()) {
    std::set<std::string> names;
    for (const FieldDeclaration& field : registered.type->Fields()) {
      const FieldSchema& schema = field.schema;
      SCOPED_TRACE(Where(*registered.type, field));
      EXPECT_TRUE(IsLowerCamelCase(schema.name));
      EXPECT_TRUE(names.insert(schema.name).second) << "declared twice";
      // A field counts as authored just when it can be set; state that is only shown has a getter
      // and no setter.
      EXPECT_EQ(schema.authored, static_cast<bool>(field.set));
      EXPECT_EQ(DescribeFieldType(schema.type).find('?'), std::string::npos);
      switch (schema.type.kind) {
        case FieldKind::Enum: {
          const auto& enumerators = schema.type.enumerators;
          // Enum values travel as int, so the default must read as one before it is looked up
          // among the enumerators.
          const int* value = schema.defaultValue.As<int>();
          ASSERT_NE(value, nullptr);
          EXPECT_TRUE(std::any_of(enumerators.begin(), enumerators.end(), [&](const Enumerator& e) {
            return e.value == *value;
          })) << "the default is no enumerator";
          break;
        }
        case FieldKind::Component:
          ASSERT_NE(schema.type.componentType, nullptr);
          EXPECT_FALSE(schema.type.componentType().Name().empty());
          break;
        case FieldKind::List: EXPECT_NE(schema.type.element, nullptr); break;
        default: break;
      }
      if (!schema.minimum && !schema.maximum) continue;
      const std::vector<double> numbers = NumbersOf(schema.defaultValue);
      ASSERT_FALSE(numbers.empty()) << "a range on a field that is no number";
      for (const double number : numbers) {
        // A missing bound is replaced by the number itself, which passes. With a minimum of 0 and
        // no maximum, a default of 3 is checked as 3 >= 0 and 3 <= 3.
        EXPECT_GE(number, schema.minimum.value_or(number));
        EXPECT_LE(number, schema.maximum.value_or(number));
      }
    }
  }
}

TEST_F(ComponentRegistryTest, EveryAuthoredDefaultWritesBackUnchanged) {
  for (const RegisteredComponent& registered : registry.All()) {
    Component& component = MakeDormant(registered);
    for (const FieldDeclaration& field : registered.type->Fields()) {
      SCOPED_TRACE(Where(*registered.type, field));
      const FieldValue value = field.get(component);
      // Read before this field is written, so a new component must agree with its declared
      // default. Fields without a setter stop after this check.
      EXPECT_EQ(value, field.schema.defaultValue);
      if (!field.set) continue;
      field.set(component, value);
      EXPECT_EQ(field.get(component), value);
    }
  }
}

TEST_F(ComponentRegistryTest, GuardedFieldsSanitiseAsTheirSettersDo) {
  struct Case {
    const char* type;
    const char* field;
    FieldValue written;
    FieldValue read;
  };
  // Numbers are pulled to the nearest allowed value: a mass of -3 becomes 0.0001, a volume of 2
  // becomes 1. The direction 7 names no axis and leaves Y in place; the Z row shows that a listed
  // axis is taken, so Y does not come from a setter that does nothing.
  const Case cases[] = {
      {"RigidBody", "mass", -3.0f, 1e-4f},
      {"SoundSource", "volume", 2.0f, 1.0f},
      {"SoundSource", "pitch", -1.0f, 0.0f},
      {"CapsuleCollider", "direction", 7, static_cast<int>(CapsuleAxis::Y)},
      {"CapsuleCollider", "direction", static_cast<int>(CapsuleAxis::Z), static_cast<int>(CapsuleAxis::Z)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    Component& component = MakeDormant(*registry.Find(c.type));
    Write(component, c.field, c.written);
    EXPECT_EQ(component.Type().FindField(c.field)->get(component), c.read);
  }
}

// Content cannot name such a value, but nothing else may store one either: a
// byte-sized enumeration would wrap it onto a listed value.
TEST_F(ComponentRegistryTest, UnlistedEnumValuesChangeNothing) {
  for (const RegisteredComponent& registered : registry.All()) {
    for (const FieldDeclaration& field : registered.type->Fields()) {
      if (field.schema.type.kind != FieldKind::Enum || !field.set) continue;
      SCOPED_TRACE(Where(*registered.type, field));
      int highest = 0;
      for (const Enumerator& enumerator : field.schema.type.enumerators) highest = std::max(highest, enumerator.value);
      // One value below, one just above, and one that a byte would wrap. With the values 0, 1 and
      // 2 these are -1, 3 and 258, and 258 cut to a byte is 2, a listed value.
      for (const int unlisted : {-1, highest + 1, 256 + field.schema.type.enumerators.back().value}) {
        // A new component each time, so what must remain is the default and not an earlier write.
        Component& component = MakeDormant(registered);
        field.set(component, unlisted);
        EXPECT_EQ(field.get(component), field.schema.defaultValue) << unlisted;
      }
    }
  }
}

// The world must hear of a size written through the field as through the
// setter, and a negative size must give the same box.
TEST_F(ComponentRegistryTest, ColliderGivenNegativeSizeThroughTheFieldMatchesTheSetter) {
  const Vector3 size(-4, 1, 1);
  const std::pair<const char*, std::function<void(BoxCollider&)>> ways[] = {
      {"field", [&](BoxCollider& box) { Write(box, "size", size); }},
      {"setter", [&](BoxCollider& box) { box.SetSize(size); }},
  };
  std::vector<Aabb> bounds;
  for (const auto& [way, resize] : ways) {
    SCOPED_TRACE(way);
    SceneObject& object = GetScene().CreateObject(way);
    auto& box = object.AddComponent<BoxCollider>();
    // Lets the world take in the box at its first size, so that the resize has to reach a collider
    // it already knows.
    RunFrames(1);
    resize(box);
    RunFrames(1);
    std::vector<Collider*> found;
    // The probe covers x from 1.4 to 1.6. The size of -4 counts as 4, so the box reaches from -2
    // to 2 and is found.
    engine.GetPhysics().OverlapSphere({1.5f, 0, 0}, 0.1f, kAllLayers, found);
    EXPECT_EQ(found, std::vector<Collider*>{&box});
    bounds.push_back(box.WorldBounds());
    GetScene().Destroy(object);
    // Destruction waits for the end of a frame. Without this one the first box could still be
    // there for the second probe.
    RunFrames(1);
  }
  EXPECT_EQ(bounds[0].min, bounds[1].min);
  EXPECT_EQ(bounds[0].max, bounds[1].max);
  EXPECT_EQ(bounds[0].max, Vector3(2, 0.5f, 0.5f));
}

TEST_F(ComponentRegistryTest, SliderRangeIsWrittenBeforeItsValue) {
  struct Case {
    const char* name;
    float minValue;
    float maxValue;
    bool wholeNumbers;
    float value;
    float kept;
  };
  const Case cases[] = {
      {"inside a wide range", 2, 10, false, 7, 7},
      {"rounded", 2, 10, true, 7.6f, 8},
      {"capped", 2, 10, false, 30, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Component& component = MakeDormant(*registry.Find("Slider"));
    // The value stands before its limits, so following this order would fit it to whatever range
    // the slider starts with. Written after its range instead, 7 stays 7, 7.6 is rounded to 8 and
    // 30 is capped at 10.
    const std::pair<const char*, FieldValue> authored[] = {
        {"value", c.value}, {"wholeNumbers", c.wholeNumbers}, {"maxValue", c.maxValue}, {"minValue", c.minValue}};
    // As a loader does: in declaration order, whatever order the file has.
    for (const FieldDeclaration& field : component.Type().Fields()) {
      for (const auto& [name, value] : authored) {
        if (field.schema.name == name) field.set(component, value);
      }
    }
    EXPECT_EQ(static_cast<Slider&>(component).Value(), c.kept);
  }
}

TEST_F(ComponentRegistryTest, TemplateCopiesRepointDeclaredReferences) {
  SceneObject& root = GetScene().CreateTemplate("Panel");
  // Made in this order, the parts are children 0, 1 and 2 of the panel and of its copy; the
  // indices below rely on it.
  SceneObject& fill = GetScene().CreateTemplate("Fill", &root);
  SceneObject& handle = GetScene().CreateTemplate("Handle", &root);
  SceneObject& knob = GetScene().CreateTemplate("Knob", &root);
  const Handle fillRect = fill.AddComponent<ElementRect>().GetHandle();
  const Handle handleRect = handle.AddComponent<ElementRect>().GetHandle();
  Component& slider = root.AddComponent(registry.Find("Slider")->make());
  Component& button = root.AddComponent(registry.Find("Button")->make());
  Component& stick = root.AddComponent(registry.Find("VirtualJoystick")->make());
  Write(slider, "fillRect", ComponentReference{fillRect});
  Write(slider, "handleRect", ComponentReference{handleRect});
  Write(slider, "onValueChanged", FieldValues{CallValue{fill.GetHandle(), "Show", {}}});
  Write(button, "onClick", FieldValues{CallValue{knob.GetHandle(), "Click", {}}});
  Write(stick, "knob", ObjectReference{knob.GetHandle()});

  SceneObject& copy = GetScene().Instantiate(root);
  const std::vector<SceneObject*>& parts = copy.Children();
  ASSERT_EQ(parts.size(), 3u);
  const auto& copiedSlider = *copy.GetComponent<Slider>();
  // A reference that was not repointed would still lead to the template's own part, which is a
  // different object from the copy's child.
  EXPECT_EQ(copiedSlider.fillRect.Get(), parts[0]->GetComponent<ElementRect>());
  EXPECT_EQ(copiedSlider.handleRect.Get(), parts[1]->GetComponent<ElementRect>());
  EXPECT_EQ(copiedSlider.onValueChanged.at(0).target.Get(), parts[0]);
  EXPECT_EQ(copy.GetComponent<Button>()->onClick.at(0).target.Get(), parts[2]);
  EXPECT_EQ(copy.GetComponent<VirtualJoystick>()->knob.Get(), parts[2]);
}

}  // namespace
}  // namespace engine
