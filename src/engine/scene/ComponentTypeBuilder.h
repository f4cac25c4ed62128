#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace detail {

template <typename Parameter>
constexpr OperationParameter ParameterOf() {
  using Plain = std::remove_cvref_t<Parameter>;
  if constexpr (std::is_same_v<Plain, bool>) return OperationParameter::Bool;
  if constexpr (std::is_same_v<Plain, int> || std::is_enum_v<Plain>) return OperationParameter::Int;
  if constexpr (std::is_same_v<Plain, float>) return OperationParameter::Float;
  if constexpr (std::is_same_v<Plain, std::string>) return OperationParameter::String;
  return OperationParameter::None;
}

template <class Method>
struct MethodTraits;
template <class Class, class Result, class... Parameter>
struct MethodTraits<Result (Class::*)(Parameter...)> {
  using Owner = Class;
  using Parameters = std::tuple<Parameter...>;
};
template <class Class, class Result, class... Parameter>
struct MethodTraits<Result (Class::*)(Parameter...) const> : MethodTraits<Result (Class::*)(Parameter...)> {};

// An enumeration travels as its number; a number it does not list reaches
// the operation as it is, for the operation to refuse.
template <typename Parameter>
std::remove_cvref_t<Parameter> ArgumentAs(const OperationArgument& argument) {
  using Plain = std::remove_cvref_t<Parameter>;
  if constexpr (std::is_enum_v<Plain>) {
    if (const auto* value = std::get_if<int>(&argument)) return static_cast<Plain>(*value);
  } else {
    if (const auto* value = std::get_if<Plain>(&argument)) return *value;
  }
  return Plain{};
}

}  // namespace detail

// Handed to a component type's `static void Describe(ComponentTypeBuilder<T>&)`.
// Fields are declared in the order content writes them (a slider's range
// before its value); the modifiers after a field apply to that field.
template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  ComponentTypeBuilder& Name(std::string name) {
    type_.name_ = std::move(name);
    return *this;
  }

  // An authored field held in a member (of T or of a base family class).
  template <class Owner, class M>
  requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Field(std::string name, M Owner::*member) {
    FieldDeclaration& field = Add<M>(std::move(name));
    field.get = [member](const Component& component) { return FieldCodec<M>::Get(Cast(component).*member); };
    field.set = [member](Component& component, const FieldValue& value) {
      FieldCodec<M>::Set(Cast(component).*member, value);
    };
    AddVisit<M>(field, member);
    return *this;
  }

  // An authored field behind a getter and a setter, for values a component
  // checks or reacts to when written. What the setter returns (whether it
  // took the value, say) is dropped: content is checked before it is written.
  template <class Owner, class Got, class Given, class Result>
  requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Property(std::string name, Got (Owner::*getter)() const,
                                                                      Result (Owner::*setter)(Given)) {
    using M = std::remove_cvref_t<Given>;
    static_assert(!FieldCodec<M>::kHoldsReferences, "reference fields are plain members, so copies can repoint them");
    FieldDeclaration& field = Add<M>(std::move(name));
    field.get = [getter](const Component& component) { return FieldCodec<M>::Get((Cast(component).*getter)()); };
    // From the current value, so a value the codec refuses (an enumerator
    // not listed) changes nothing here either.
    field.set = [getter, setter](Component& component, const FieldValue& value) {
      M written((Cast(component).*getter)());
      FieldCodec<M>::Set(written, value);
      (Cast(component).*setter)(std::move(written));
    };
    return *this;
  }

  // Runtime state the trace may read; content never writes it.
  template <class Owner, class M>
  requires std::is_base_of_v<Owner, T> &&
      (!std::is_function_v<M>)ComponentTypeBuilder& State(std::string name, M Owner::*member) {
    FieldDeclaration& field = Add<M>(std::move(name));
    field.schema.authored = false;
    field.get = [member](const Component& component) { return FieldCodec<M>::Get(Cast(component).*member); };
    return *this;
  }
  template <class Owner, class Got>
  requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& State(std::string name, Got (Owner::*getter)() const) {
    using M = std::remove_cvref_t<Got>;
    FieldDeclaration& field = Add<M>(std::move(name));
    field.schema.authored = false;
    field.get = [getter](const Component& component) { return FieldCodec<M>::Get((Cast(component).*getter)()); };
    return *this;
  }

  // A reference or asset that must be set, or a list that must not be empty.
  ComponentTypeBuilder& Required() {
    Last().required = true;
    return *this;
  }
  ComponentTypeBuilder& Range(double minimum, double maximum) {
    Last().minimum = minimum;
    Last().maximum = maximum;
    return *this;
  }
  ComponentTypeBuilder& AtLeast(double minimum) {
    Last().minimum = minimum;
    return *this;
  }
  // A list of records whose entries must not share a value of `member`.
  ComponentTypeBuilder& UniqueBy(std::string member) {
    Last().uniqueMember = std::move(member);
    return *this;
  }
  // The trace reports each change of the field as `event`.
  ComponentTypeBuilder& Traced(std::string event) {
    Last().traceEvent = std::move(event);
    type_.hasTracedFields_ = true;
    return *this;
  }

  // Operations content calls by name: no parameter or one bool, int, float,
  // string or enumeration, const or not. What an operation returns is
  // dropped: content only ever calls, it never reads an answer.
  template <class Method>
  requires std::is_member_function_pointer_v<Method> &&
      std::is_base_of_v<typename detail::MethodTraits<Method>::Owner, T>
  ComponentTypeBuilder& Operation(std::string name, Method operation) {
    using Parameters = typename detail::MethodTraits<Method>::Parameters;
    static_assert(std::tuple_size_v<Parameters> <= 1, "operations take at most one argument");
    if constexpr (std::tuple_size_v<Parameters> == 0) {
      return AddOperation(std::move(name), OperationParameter::None,
                          [operation](Component& target, const OperationArgument&) { (Cast(target).*operation)(); });
    } else {
      using Parameter = std::tuple_element_t<0, Parameters>;
      return AddOperation(std::move(name), ParameterKind<Parameter>(),
                          [operation](Component& target, const OperationArgument& argument) {
                            (Cast(target).*operation)(detail::ArgumentAs<Parameter>(argument));
                          });
    }
  }

 private:
  static T& Cast(Component& component) { return static_cast<T&>(component); }
  static const T& Cast(const Component& component) { return static_cast<const T&>(component); }

  template <typename Parameter>
  static constexpr OperationParameter ParameterKind() {
    constexpr OperationParameter kind = detail::ParameterOf<Parameter>();
    static_assert(kind != OperationParameter::None, "operations take a bool, int, float, string or enumeration");
    return kind;
  }

  template <class M>
  FieldDeclaration& Add(std::string name) {
    FieldDeclaration& field = type_.fields_.emplace_back();
    field.schema.name = std::move(name);
    field.schema.type = FieldCodec<M>::Type();
    return field;
  }
  template <class M, class Owner>
  void AddVisit(FieldDeclaration& field, M Owner::*member) {
    if constexpr (FieldCodec<M>::kHoldsReferences) {
      field.visit = [member](Component& component, ReferenceVisitor& visitor) {
        FieldCodec<M>::Visit(Cast(component).*member, visitor);
      };
      type_.holdsReferences_ = true;
    }
  }
  FieldSchema& Last() { return type_.fields_.back().schema; }

  ComponentTypeBuilder& AddOperation(std::string name, OperationParameter parameter,
                                     std::function<void(Component&, const OperationArgument&)> invoke) {
    type_.operations_.push_back({std::move(name), parameter, std::move(invoke)});
    return *this;
  }

  ComponentType& type_;
};

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type = [] {
    ComponentType described;
    if constexpr (requires(ComponentTypeBuilder<T> & builder) { T::Describe(builder); }) {
      ComponentTypeBuilder<T> builder(described);
      T::Describe(builder);
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        const T sample{};
        for (FieldDeclaration& field : described.fields_) field.schema.defaultValue = field.get(sample);
      }
    }
    return described;
  }();
  return type;
}

}  // namespace engine
