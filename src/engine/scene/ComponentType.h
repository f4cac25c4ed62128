#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldType.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/OperationArgument.h"

namespace engine {

class Component;
class ReferenceVisitor;

struct Operation {
  std::string name;
  OperationParameter parameter = OperationParameter::None;
  // A missing or differently typed argument reaches the operation as its
  // parameter type's zero value; loaders reject such bindings up front.
  std::function<void(Component&, const OperationArgument&)> invoke;
};

// A field as content and the trace see it, with the accessors that reach it
// on a component of the type.
struct FieldDeclaration {
  FieldSchema schema;
  std::function<FieldValue(const Component&)> get;
  std::function<void(Component&, const FieldValue&)> set;    // empty for state
  std::function<void(Component&, ReferenceVisitor&)> visit;  // empty without references
};

// The one declaration of a component type: its name, its fields and the
// operations content may call on it by name. Loaders, validation, clip
// events, interface bindings, template copies and the trace all read it.
class ComponentType {
 public:
  const std::string& Name() const { return name_; }
  const std::vector<FieldDeclaration>& Fields() const { return fields_; }
  const FieldDeclaration* FindField(std::string_view name) const;
  const std::vector<Operation>& Operations() const { return operations_; }
  const Operation* FindOperation(std::string_view name) const;
  bool HoldsReferences() const { return holdsReferences_; }
  bool HasTracedFields() const { return hasTracedFields_; }

 private:
  template <class T>
  friend class ComponentTypeBuilder;
  template <class T>
  friend const ComponentType& ComponentTypeOf();

  std::string name_;
  std::vector<FieldDeclaration> fields_;
  std::vector<Operation> operations_;
  bool holdsReferences_ = false;
  bool hasTracedFields_ = false;
};

// Built once per type from its `static void Describe(ComponentTypeBuilder<T>&)`
// when it has one (see ComponentTypeBuilder.h).
template <class T>
const ComponentType& ComponentTypeOf();

}  // namespace engine
