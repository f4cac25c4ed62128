#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/OperationArgument.h"

namespace engine {

class AnimatorController;
class Material;
class Mesh;
class SoundClip;
struct Picture;

// A field's value outside its C++ type: what a loader writes into a
// component and what the trace reads out of one. References travel as
// handles, assets as the shared pointers their holders keep.
struct ObjectReference {
  Handle object;
  friend bool operator==(const ObjectReference&, const ObjectReference&) = default;
};
struct ComponentReference {
  Handle component;
  friend bool operator==(const ComponentReference&, const ComponentReference&) = default;
};
struct CallValue {
  Handle target;  // an object
  std::string operation;
  OperationArgument argument;
  friend bool operator==(const CallValue&, const CallValue&) = default;
};
using AssetValue = std::variant<std::shared_ptr<const Mesh>, std::shared_ptr<Material>, std::shared_ptr<const Picture>,
                                std::shared_ptr<const SoundClip>, std::shared_ptr<const AnimatorController>>;

struct FieldValue;
// Entries of a list, or members of a record in declaration order.
using FieldValues = std::vector<FieldValue>;
struct FieldRecord {
  FieldValues members;
  friend bool operator==(const FieldRecord&, const FieldRecord&) = default;
};

// Rotations travel as Euler angles in degrees; enumerations and layer masks
// as their integer values.
struct FieldValue {
  using Data = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color, ObjectReference,
                            ComponentReference, CallValue, AssetValue, FieldValues, FieldRecord>;
  Data data;

  FieldValue() = default;
  template <class T>
  FieldValue(T value) : data(std::move(value)) {}  // NOLINT: any alternative converts

  template <class T>
  const T* As() const {
    return std::get_if<T>(&data);
  }
  friend bool operator==(const FieldValue&, const FieldValue&) = default;
};

}  // namespace engine
