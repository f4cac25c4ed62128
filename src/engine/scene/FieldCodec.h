/*
 * Converts C++ fields to FieldValues and back through FieldCodec specialisations picked at compile
 * time by the field's type. Type describes a field to loaders, Get copies its value out, Set
 * writes one in, and Visit hands its reference handles to a ReferenceVisitor. Lists and records
 * forward these calls to the codecs of their entries, so the shape of the FieldValue follows the
 * shape of the C++ type. A record declares its members through RecordTypeBuilder on first use;
 * RecordMembersOf keeps that list, and its order fixes the position of each value in a
 * FieldRecord.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/ReferenceVisitor.h"

namespace engine {

// Only declared here: the codecs that use them are templates, so this
// header sits below the component and reference headers without a cycle.
class Component;
class SceneObject;
struct BoundCall;
template <class T>
class Ref;

// How one C++ type of field turns into a FieldValue and back, and which
// references it holds. A value of the wrong alternative leaves the field at
// its zero value: loaders check values against the type before they write.
template <class M>
struct FieldCodec;

template <class T>
class RecordTypeBuilder;

namespace detail {

// Serves fields that map directly onto one alternative of FieldValue: M is the field's own type,
// Alternative the type stored in the variant, and the two must convert to each other.
template <class M, class Alternative, FieldKind Kind>
struct PlainCodec {
  static constexpr bool kHoldsReferences = false;
  static FieldType Type() {
    FieldType type;
    type.kind = Kind;
    return type;
  }
  static FieldValue Get(const M& field) { return FieldValue(Alternative(field)); }
  static void Set(M& field, const FieldValue& value) {
    // As looks for exactly this alternative and converts nothing: an int value 3 written to a
    // float field counts as a mismatch and stores 0.0f, not 3.0f.
    const auto* given = value.As<Alternative>();
    field = given != nullptr ? M(*given) : M{};
  }
  static void Visit(M&, ReferenceVisitor&) {}
};

// The handle when it names a live object, else none.
inline Handle LiveObject(Handle object) {
  // The kind is checked too, so the handle of a live component comes back empty instead of passing
  // for an object.
  return HandleTable::Resolve(object, HandleKind::Object) != nullptr ? object : Handle{};
}

// Pointer must be one of the alternatives of AssetValue, since std::get_if on the variant compiles
// only for a type it lists.
template <class Pointer, AssetKind Kind>
struct AssetCodec {
  static constexpr bool kHoldsReferences = false;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::Asset;
    type.asset = Kind;
    return type;
  }
  static FieldValue Get(const Pointer& field) { return FieldValue(AssetValue(field)); }
  static void Set(Pointer& field, const FieldValue& value) {
    const auto* asset = value.As<AssetValue>();
    // Two variants are opened in turn: the FieldValue must hold an asset, and that asset must be
    // of this pointer type. A material written to a mesh field passes the first step, fails the
    // second and leaves the field null.
    const auto* pointer = asset != nullptr ? std::get_if<Pointer>(asset) : nullptr;
    field = pointer != nullptr ? *pointer : Pointer{};
  }
  static void Visit(Pointer&, ReferenceVisitor&) {}
};

}  // namespace detail

template <>
struct FieldCodec<bool> : detail::PlainCodec<bool, bool, FieldKind::Bool> {};
template <>
struct FieldCodec<int> : detail::PlainCodec<int, int, FieldKind::Int> {};
template <>
struct FieldCodec<float> : detail::PlainCodec<float, float, FieldKind::Float> {};
template <>
struct FieldCodec<std::string> : detail::PlainCodec<std::string, std::string, FieldKind::String> {};
template <>
struct FieldCodec<Vector2> : detail::PlainCodec<Vector2, Vector2, FieldKind::Vector2> {};
template <>
struct FieldCodec<Vector3> : detail::PlainCodec<Vector3, Vector3, FieldKind::Vector3> {};
template <>
struct FieldCodec<Color> : detail::PlainCodec<Color, Color, FieldKind::Color> {};

// Layer masks are the only unsigned fields.
template <>
struct FieldCodec<std::uint32_t> {
  static constexpr bool kHoldsReferences = false;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::LayerMask;
    return type;
  }
  // The mask keeps its bits through the signed int: with only layer 31 set it travels as
  // -2147483648, and the cast in Set turns that back into 0x80000000.
  static FieldValue Get(std::uint32_t field) { return FieldValue(static_cast<int>(field)); }
  static void Set(std::uint32_t& field, const FieldValue& value) {
    const int* given = value.As<int>();
    field = given != nullptr ? static_cast<std::uint32_t>(*given) : 0u;
  }
  static void Visit(std::uint32_t&, ReferenceVisitor&) {}
};

template <>
struct FieldCodec<Quaternion> {
  static constexpr bool kHoldsReferences = false;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::Rotation;
    return type;
  }
  // The angles travel as a plain Vector3, so only FieldKind::Rotation in the type tells such a
  // value from that of a Vector3 field.
  static FieldValue Get(const Quaternion& field) { return FieldValue(field.EulerAngles()); }
  static void Set(Quaternion& field, const FieldValue& value) {
    const auto* degrees = value.As<Vector3>();
    field = degrees != nullptr ? Quaternion::Euler(*degrees) : Quaternion::Identity();
  }
  static void Visit(Quaternion&, ReferenceVisitor&) {}
};

// An enumeration joins by offering `std::span<const Enumerator>
// EnumeratorsOf(E)` beside it, found by argument-dependent lookup.
template <class E>
requires std::is_enum_v<E> && requires(E e) {
  { EnumeratorsOf(e) } -> std::convertible_to<std::span<const Enumerator>>;
}
// An enumeration without EnumeratorsOf matches no specialisation, so declaring a field of it fails
// to compile.
struct FieldCodec<E> {
  static constexpr bool kHoldsReferences = false;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::Enum;
    // The span only points at the enumerators, so the array behind it must outlive every FieldType
    // made here; the ones kept by RecordMembersOf last until the program ends.
    type.enumerators = EnumeratorsOf(E{});
    return type;
  }
  static FieldValue Get(E field) { return FieldValue(static_cast<int>(field)); }
  // A value the list lacks changes nothing: a byte-sized enumeration would
  // wrap it onto a listed one, and a plain one need not hold it at all.
  static void Set(E& field, const FieldValue& value) {
    const int* given = value.As<int>();
    if (given == nullptr) {
      // A value that is no int resets the field, unlike an int that is not listed, which leaves
      // the field as it was.
      field = E{};
      return;
    }
    for (const Enumerator& enumerator : EnumeratorsOf(E{})) {
      // The comparison is made on the int, before the cast. With a byte-sized enumeration listing
      // 0 to 2, a given 258 would cast to 2, but as an int it matches nothing and the field keeps
      // its value.
      if (enumerator.value == *given) field = static_cast<E>(*given);
    }
  }
  static void Visit(E&, ReferenceVisitor&) {}
};

// Stays a template, though it fits one type only, so that its body is checked when it is used and
// SceneObject and Ref may still be incomplete here.
template <class T>
requires std::is_same_v<T, SceneObject>
struct FieldCodec<Ref<T>> {
  static constexpr bool kHoldsReferences = true;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::Object;
    return type;
  }
  static FieldValue Get(const Ref<T>& field) {
    return FieldValue(ObjectReference{detail::LiveObject(field.GetHandle())});
  }
  static void Set(Ref<T>& field, const FieldValue& value) {
    const auto* reference = value.As<ObjectReference>();
    // A stale handle is stored as an empty one, so the field never takes on a reference that is
    // already dead.
    field.MutableHandle() = reference != nullptr ? detail::LiveObject(reference->object) : Handle{};
  }
  static void Visit(Ref<T>& field, ReferenceVisitor& visitor) { visitor.Visit(field.MutableHandle()); }
};

// SceneObject is excluded by name so that this specialisation and the one above can never both
// match.
template <class T>
requires(!std::is_same_v<T, SceneObject>) && std::is_base_of_v<Component, T> struct FieldCodec<Ref<T>> {
  static constexpr bool kHoldsReferences = true;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::Component;
    type.componentType = &ComponentTypeOf<T>;
    // The dynamic_cast lets a component of a class derived from T fit as well, the same test that
    // Set applies below.
    type.accepts = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    return type;
  }
  // A reference whose target died reads as empty, as the Ref does.
  static FieldValue Get(const Ref<T>& field) {
    return FieldValue(ComponentReference{field ? field.GetHandle() : Handle{}});
  }
  // Only a component of the declared type is taken, whatever the handle says.
  static void Set(Ref<T>& field, const FieldValue& value) {
    const auto* reference = value.As<ComponentReference>();
    // The table returns a void pointer, so the kind must be confirmed before the cast to
    // Component; an object's handle gives null here instead of a wrongly typed pointer.
    auto* component = reference != nullptr
                          ? static_cast<Component*>(HandleTable::Resolve(reference->component, HandleKind::Component))
                          : nullptr;
    // A dynamic_cast of null is null, so a wrong alternative, a dead handle and a component of
    // another type all end in a Ref made from a null pointer.
    field = Ref<T>(dynamic_cast<T*>(component));
  }
  static void Visit(Ref<T>& field, ReferenceVisitor& visitor) { visitor.Visit(field.MutableHandle()); }
};

template <class Call>
requires std::is_same_v<Call, BoundCall>
struct FieldCodec<Call> {
  static constexpr bool kHoldsReferences = true;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::Call;
    return type;
  }
  static FieldValue Get(const Call& field) {
    // Only the target is checked for life. If the object is gone, the value still carries the
    // operation's name and argument, with an empty target.
    return FieldValue(CallValue{detail::LiveObject(field.target.GetHandle()), field.operation, field.argument});
  }
  static void Set(Call& field, const FieldValue& value) {
    const auto* call = value.As<CallValue>();
    if (call == nullptr) {
      field = Call{};
      return;
    }
    field.target.MutableHandle() = detail::LiveObject(call->target);
    field.operation = call->operation;
    field.argument = call->argument;
  }
  // The target is the one handle in a call that a visitor may need to repoint; the name and the
  // argument hold no reference.
  static void Visit(Call& field, ReferenceVisitor& visitor) { visitor.Visit(field.target.MutableHandle()); }
};

template <>
struct FieldCodec<std::shared_ptr<const Mesh>> : detail::AssetCodec<std::shared_ptr<const Mesh>, AssetKind::Mesh> {};
template <>
struct FieldCodec<std::shared_ptr<Material>> : detail::AssetCodec<std::shared_ptr<Material>, AssetKind::Material> {};
template <>
struct FieldCodec<std::shared_ptr<const Picture>>
    : detail::AssetCodec<std::shared_ptr<const Picture>, AssetKind::Picture> {};
template <>
struct FieldCodec<std::shared_ptr<const SoundClip>>
    : detail::AssetCodec<std::shared_ptr<const SoundClip>, AssetKind::SoundClip> {};
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>>
    : detail::AssetCodec<std::shared_ptr<const AnimatorController>, AssetKind::AnimatorController> {};

template <class M>
struct FieldCodec<std::vector<M>> {
  // Taken from the entry type, so a list of numbers gets no visit function while a list of
  // references does.
  static constexpr bool kHoldsReferences = FieldCodec<M>::kHoldsReferences;
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::List;
    type.element = std::make_shared<const FieldType>(FieldCodec<M>::Type());
    return type;
  }
  static FieldValue Get(const std::vector<M>& field) {
    FieldValues entries;
    entries.reserve(field.size());
    for (const M& entry : field) entries.push_back(FieldCodec<M>::Get(entry));
    return FieldValue(std::move(entries));
  }
  static void Set(std::vector<M>& field, const FieldValue& value) {
    // Clearing first makes resize build fresh entries. Without it, an entry whose codec ignores a
    // value, such as an enumerator not listed, would keep what the old entry at that index held.
    field.clear();
    const auto* entries = value.As<FieldValues>();
    if (entries == nullptr) return;
    field.resize(entries->size());
    for (std::size_t i = 0; i < entries->size(); ++i) FieldCodec<M>::Set(field[i], (*entries)[i]);
  }
  static void Visit(std::vector<M>& field, ReferenceVisitor& visitor) {
    for (M& entry : field) FieldCodec<M>::Visit(entry, visitor);
  }
};

// A plain record (a pool's description, say) joins by declaring
// `static void DescribeRecord(RecordTypeBuilder<R>&)`.
template <class R>
concept DescribedRecord = requires(RecordTypeBuilder<R>& builder) {
  R::DescribeRecord(builder);
};

// Hides the member's C++ type behind std::function, so members of different types fit in one
// vector.
template <class R>
struct RecordMember {
  FieldSchema schema;
  std::function<FieldValue(const R&)> get;
  std::function<void(R&, const FieldValue&)> set;
  std::function<void(R&, ReferenceVisitor&)> visit;  // empty without references
};

// Appends to a vector owned by the caller, which must outlive the builder. Required, Range and
// AtLeast change the member added last, so a Field call has to come before them: back() on an
// empty vector is undefined.
template <class R>
class RecordTypeBuilder {
 public:
  explicit RecordTypeBuilder(std::vector<RecordMember<R>>& members) : members_(members) {}

  template <class M>
  RecordTypeBuilder& Field(std::string name, M R::*member) {
    RecordMember<R> added;
    added.schema.name = std::move(name);
    added.schema.type = FieldCodec<M>::Type();
    // The lambdas capture the pointer to member, not a record, so one RecordMember serves every
    // object of type R.
    added.get = [member](const R& record) { return FieldCodec<M>::Get(record.*member); };
    added.set = [member](R& record, const FieldValue& value) { FieldCodec<M>::Set(record.*member, value); };
    if constexpr (FieldCodec<M>::kHoldsReferences) {
      added.visit = [member](R& record, ReferenceVisitor& visitor) { FieldCodec<M>::Visit(record.*member, visitor); };
    }
    members_.push_back(std::move(added));
    return *this;
  }
  RecordTypeBuilder& Required() {
    members_.back().schema.required = true;
    return *this;
  }
  RecordTypeBuilder& Range(double minimum, double maximum) {
    members_.back().schema.minimum = minimum;
    members_.back().schema.maximum = maximum;
    return *this;
  }
  // Leaves the maximum alone, so the field has no upper bound unless Range set one earlier.
  RecordTypeBuilder& AtLeast(double minimum) {
    members_.back().schema.minimum = minimum;
    return *this;
  }

 private:
  std::vector<RecordMember<R>>& members_;
};

// Builds the list on the first call and returns the same one afterwards. A record must not contain
// itself, even through a list: Field asks for the member's type at once, which would enter this
// initialisation again while it is still running.
template <DescribedRecord R>
const std::vector<RecordMember<R>>& RecordMembersOf() {
  static const std::vector<RecordMember<R>> members = [] {
    std::vector<RecordMember<R>> described;
    RecordTypeBuilder<R> builder(described);
    R::DescribeRecord(builder);
    // Defaults are read from a default-made record through the members' own getters. A record that
    // cannot be made that way keeps empty default values.
    if constexpr (std::is_default_constructible_v<R>) {
      const R sample{};
      for (RecordMember<R>& member : described) member.schema.defaultValue = member.get(sample);
    }
    return described;
  }();
  return members;
}

template <DescribedRecord R>
struct FieldCodec<R> {
  static constexpr bool kHoldsReferences = true;  // cheap to visit; records are few
  static FieldType Type() {
    FieldType type;
    type.kind = FieldKind::Record;
    for (const RecordMember<R>& member : RecordMembersOf<R>()) type.members.push_back(member.schema);
    return type;
  }
  static FieldValue Get(const R& field) {
    FieldRecord record;
    for (const RecordMember<R>& member : RecordMembersOf<R>()) record.members.push_back(member.get(field));
    // Values carry no names; they are matched to members by position alone, so Get and Set must
    // walk the same list.
    return FieldValue(std::move(record));
  }
  static void Set(R& field, const FieldValue& value) {
    const auto* record = value.As<FieldRecord>();
    const auto& members = RecordMembersOf<R>();
    for (std::size_t i = 0; i < members.size(); ++i) {
      // A missing value is written as an empty FieldValue, which each codec treats as a wrong
      // alternative. With three members and a record of two values, the third member is reset to
      // its zero value, not to its schema default.
      members[i].set(field, record != nullptr && i < record->members.size() ? record->members[i] : FieldValue{});
    }
  }
  static void Visit(R& field, ReferenceVisitor& visitor) {
    for (const RecordMember<R>& member : RecordMembersOf<R>()) {
      // Members without references have an empty function, and calling an empty std::function
      // throws.
      if (member.visit) member.visit(field, visitor);
    }
  }
};

}  // namespace engine
