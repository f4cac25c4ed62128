/*
 * Turns engine field values into JSON for the trace. TraceFieldValue tests which type a value
 * holds and hands it to the matching helper, while the declared field type settles what the value
 * alone cannot tell, such as whether an int is an enumerator or a layer mask. Lists and records
 * call back into it for each entry, so nested data is converted to any depth. Floating-point
 * numbers pass through TraceNumber, wherever they are nested. Nothing is kept between calls.
 */
#include "runner/TraceValue.h"

#include <cmath>
#include <cstdint>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/SoundClip.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/SceneObject.h"

namespace runner {

namespace {

// Beyond this a float has no decimals left to round away, and scaling it
// could overflow.
constexpr double kRoundedBelow = 1e12;

// The handle table returns an untyped pointer, so the kind must match what the handle refers to or
// the cast is wrong. A component is written as the path of the object it sits on, so two
// components of one object read the same.
TraceJson PathOf(engine::Handle handle, engine::HandleKind kind) {
  void* thing = engine::HandleTable::Resolve(handle, kind);
  if (thing == nullptr) return nullptr;
  if (kind == engine::HandleKind::Object) return static_cast<engine::SceneObject*>(thing)->Path();
  return static_cast<engine::Component*>(thing)->Object().Path();
}

// As a stage file writes a mask: the list of its layers.
TraceJson LayerList(std::uint32_t mask) {
  // Starting from an array makes an empty mask give [] rather than null. A mask of 5 gives [0, 2].
  TraceJson layers = TraceJson::array();
  for (int layer = 0; layer < 32; ++layer) {
    if ((mask >> layer) & 1u) layers.push_back(layer);
  }
  return layers;
}

// The first enumerator with the value wins; a value that none has is written as the plain number,
// so it still shows.
TraceJson EnumeratorName(int value, const engine::FieldType& type) {
  for (const engine::Enumerator& enumerator : type.enumerators) {
    if (enumerator.value == value) return enumerator.name;
  }
  return value;
}

TraceJson ArgumentValue(const engine::OperationArgument& argument) {
  struct Writer {
    TraceJson operator()(std::monostate) const { return nullptr; }
    TraceJson operator()(bool value) const { return value; }
    TraceJson operator()(int value) const { return value; }
    TraceJson operator()(float value) const { return TraceNumber(value); }
    TraceJson operator()(const std::string& value) const { return value; }
  };
  return std::visit(Writer{}, argument);
}

TraceJson AssetName(const engine::AssetValue& asset) {
  // Each overload checks the pointer before asking for the name, and Named checks it again, so a
  // missing asset gives null while one with an empty name gives "".
  struct Namer {
    TraceJson operator()(const std::shared_ptr<const engine::Mesh>& mesh) const {
      return Named(mesh, mesh ? mesh->Name() : "");
    }
    TraceJson operator()(const std::shared_ptr<engine::Material>& material) const {
      return Named(material, material ? material->Name() : "");
    }
    TraceJson operator()(const std::shared_ptr<const engine::Picture>& picture) const {
      return Named(picture, picture ? picture->name : "");
    }
    TraceJson operator()(const std::shared_ptr<const engine::SoundClip>& clip) const {
      return Named(clip, clip ? clip->Name() : "");
    }
    // Controllers carry no name of their own.
    TraceJson operator()(const std::shared_ptr<const engine::AnimatorController>& controller) const {
      return controller ? TraceJson(true) : TraceJson(nullptr);
    }
    static TraceJson Named(const std::shared_ptr<const void>& asset, const std::string& name) {
      return asset ? TraceJson(name) : TraceJson(nullptr);
    }
  };
  return std::visit(Namer{}, asset);
}

TraceJson ListValue(const engine::FieldValues& entries, const engine::FieldType& type) {
  TraceJson list = TraceJson::array();
  for (const engine::FieldValue& entry : entries) {
    // Without an element type the entry becomes null instead of being dropped, so the list keeps
    // its length and positions.
    list.push_back(type.element ? TraceFieldValue(entry, *type.element) : TraceJson(nullptr));
  }
  return list;
}

TraceJson RecordValue(const engine::FieldRecord& record, const engine::FieldType& type) {
  TraceJson members = TraceJson::object();
  // Values pair with declared members by position, and the shorter of the two ends the loop.
  for (std::size_t i = 0; i < record.members.size() && i < type.members.size(); ++i) {
    members[type.members[i].name] = TraceFieldValue(record.members[i], type.members[i].type);
  }
  return members;
}

}  // namespace

TraceJson TraceNumber(double value) {
  if (!std::isfinite(value)) return nullptr;
  if (std::abs(value) >= kRoundedBelow) return value;
  // A float 0.1 widens to about 0.1000000015, scales to about 1000.000015, rounds to 1000 and
  // comes back as 0.1. An input of -0.00004 rounds to -0, which the next step turns into 0.
  const double rounded = std::round(value * 10000.0) / 10000.0;
  // No "-0" in the trace.
  return rounded == 0.0 ? 0.0 : rounded;
}

// The braces build an array here because the elements are numbers or nulls; the library makes an
// object from pairs that start with a string.
TraceJson TraceVector(const engine::Vector2& value) { return {TraceNumber(value.x), TraceNumber(value.y)}; }

TraceJson TraceVector(const engine::Vector3& value) {
  return {TraceNumber(value.x), TraceNumber(value.y), TraceNumber(value.z)};
}

TraceJson TraceFieldValue(const engine::FieldValue& value, const engine::FieldType& type) {
  using engine::FieldKind;
  if (const auto* number = value.As<int>()) {
    if (type.kind == FieldKind::Enum) return EnumeratorName(*number, type);
    // Unsigned, so layer 31, the sign bit of the int, shifts down like the others.
    if (type.kind == FieldKind::LayerMask) return LayerList(static_cast<std::uint32_t>(*number));
    return *number;
  }
  if (const auto* flag = value.As<bool>()) return *flag;
  if (const auto* number = value.As<float>()) return TraceNumber(*number);
  if (const auto* text = value.As<std::string>()) return *text;
  if (const auto* vector = value.As<engine::Vector2>()) return TraceVector(*vector);
  if (const auto* vector = value.As<engine::Vector3>()) return TraceVector(*vector);
  if (const auto* color = value.As<engine::Color>()) {
    return {TraceNumber(color->r), TraceNumber(color->g), TraceNumber(color->b), TraceNumber(color->a)};
  }
  if (const auto* object = value.As<engine::ObjectReference>())
    return PathOf(object->object, engine::HandleKind::Object);
  if (const auto* component = value.As<engine::ComponentReference>()) {
    return PathOf(component->component, engine::HandleKind::Component);
  }
  if (const auto* call = value.As<engine::CallValue>()) {
    TraceJson written = TraceJson::object();
    // A target that no longer resolves gives null here, yet the operation and argument are still
    // written.
    written["target"] = PathOf(call->target, engine::HandleKind::Object);
    written["operation"] = call->operation;
    written["argument"] = ArgumentValue(call->argument);
    return written;
  }
  if (const auto* asset = value.As<engine::AssetValue>()) return AssetName(*asset);
  if (const auto* entries = value.As<engine::FieldValues>()) return ListValue(*entries, type);
  if (const auto* record = value.As<engine::FieldRecord>()) return RecordValue(*record, type);
  // A value of a type not tested above ends as null.
  return nullptr;
}

}  // namespace runner
