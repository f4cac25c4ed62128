#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/StageSettings.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldValue.h"

namespace content {

// A checked stage before any of it exists. Until the builder has made the
// objects, a reference in a field's value names places in the plan: the
// handle's `index` is the planned object and its `generation` is one more
// than the component's position on that object (1 for an object or a call
// target). A null reference stays null.
engine::Handle PlannedHandle(std::size_t object, std::size_t component = 0);

struct PlannedField {
  const engine::FieldDeclaration* declaration = nullptr;
  engine::FieldValue value;
};

struct PlannedComponent {
  const engine::RegisteredComponent* registered = nullptr;
  // Only the authored ones, in declaration order.
  std::vector<PlannedField> fields;
};

struct PlannedObject {
  std::string name;
  std::string id;
  // Names from the root down, joined by '/'.
  std::string path;
  // Where the object stands in the file, for messages.
  std::string pointer;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool popup = false;
  bool isTemplate = false;
  engine::Vector3 position;
  engine::Vector3 rotation;  // Euler degrees
  engine::Vector3 scale{1.0f, 1.0f, 1.0f};
  std::optional<std::size_t> parent;  // a parent comes before its children
  std::vector<PlannedComponent> components;
};

struct StagePlan {
  StageSettings settings;
  // Templates, then objects, each tree parents first, in file order.
  std::vector<PlannedObject> objects;
};

}  // namespace content
