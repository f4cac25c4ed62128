#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;

// What an operation called by name (a clip event, a bound button) is given.
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

enum class OperationParameter { None, Bool, Int, Float, String };

struct Operation {
  std::string name;
  OperationParameter parameter = OperationParameter::None;
  // A missing or differently typed argument reaches the operation as its
  // parameter type's zero value; loaders reject such bindings up front.
  std::function<void(Component&, const OperationArgument&)> invoke;
};

// The one declaration of a component type: its name and the operations that
// content may call on it by name.
class ComponentType {
 public:
  const std::string& Name() const { return name_; }
  const std::vector<Operation>& Operations() const { return operations_; }
  const Operation* FindOperation(std::string_view name) const;

 private:
  template <class T>
  friend class ComponentTypeBuilder;

  std::string name_;
  std::vector<Operation> operations_;
};

namespace detail {

template <typename Parameter>
constexpr OperationParameter ParameterOf() {
  using Plain = std::remove_cvref_t<Parameter>;
  if constexpr (std::is_same_v<Plain, bool>) return OperationParameter::Bool;
  if constexpr (std::is_same_v<Plain, int>) return OperationParameter::Int;
  if constexpr (std::is_same_v<Plain, float>) return OperationParameter::Float;
  if constexpr (std::is_same_v<Plain, std::string>) return OperationParameter::String;
}

template <typename Parameter>
std::remove_cvref_t<Parameter> ArgumentAs(const OperationArgument& argument) {
  using Plain = std::remove_cvref_t<Parameter>;
  if (const auto* value = std::get_if<Plain>(&argument)) return *value;
  return Plain{};
}

}  // namespace detail

// Handed to a component type's `static void Describe(ComponentTypeBuilder<T>&)`.
template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  ComponentTypeBuilder& Name(std::string name) {
    type_.name_ = std::move(name);
    return *this;
  }

  ComponentTypeBuilder& Operation(std::string name, void (T::*operation)()) {
    return Add(std::move(name), OperationParameter::None,
               [operation](Component& target, const OperationArgument&) { (static_cast<T&>(target).*operation)(); });
  }

  template <typename Parameter>
  ComponentTypeBuilder& Operation(std::string name, void (T::*operation)(Parameter)) {
    constexpr OperationParameter kind = detail::ParameterOf<Parameter>();
    static_assert(kind != OperationParameter::None, "operations take a bool, int, float or string");
    return Add(std::move(name), kind, [operation](Component& target, const OperationArgument& argument) {
      (static_cast<T&>(target).*operation)(detail::ArgumentAs<Parameter>(argument));
    });
  }

 private:
  ComponentTypeBuilder& Add(std::string name, OperationParameter parameter,
                            std::function<void(Component&, const OperationArgument&)> invoke) {
    type_.operations_.push_back({std::move(name), parameter, std::move(invoke)});
    return *this;
  }

  ComponentType& type_;
};

// Built once per type from its Describe, when it has one.
template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type = [] {
    ComponentType described;
    if constexpr (requires(ComponentTypeBuilder<T> & builder) { T::Describe(builder); }) {
      ComponentTypeBuilder<T> builder(described);
      T::Describe(builder);
    }
    return described;
  }();
  return type;
}

}  // namespace engine
