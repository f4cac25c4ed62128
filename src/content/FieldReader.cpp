/*
 * Turns the JSON fields of a stage into typed values as their schemas describe them, and reports
 * each problem at the node it concerns. ReadMembers pairs keys with schemas and calls
 * FieldReader::Read, which settles what is required and leaves the rest to ReadValue; lists and
 * records lead back into the same path. An empty result means that no value could be made. A value
 * out of range or a duplicate is reported but still returned, so the error list, not the result,
 * tells whether the stage is good.
 */
#include "content/FieldReader.h"

#include <map>
#include <sstream>

#include "content/CallChecks.h"

namespace content {

using engine::FieldKind;
using engine::FieldValue;

namespace {

// Nine significant digits tell any two floats apart; the stream's usual six would show 16777216
// and 16777218 both as 1.67772e+07. UniqueKey relies on this as well as the messages.
std::string ShowBound(double bound) {
  std::ostringstream text;
  text.precision(9);
  text << bound;
  return text.str();
}

// The value as it stands in the file, for messages.
std::string Show(const JsonNode& node) {
  if (node.Value().is_string()) return Quote(node.Value().get_ref<const std::string&>());
  if (node.Value().is_number() || node.Value().is_boolean() || node.IsNull()) return node.Value().dump();
  // Lists and objects are described rather than printed, which keeps a message short however large
  // the node is.
  return node.Describe();
}

// Either bound may be absent, and both are inclusive: with 0 to 10, 10 passes and 10.5 is
// reported. It only reports, and the callers go on with the value.
void CheckRange(const JsonNode& node, double number, const engine::FieldSchema& field) {
  const bool low = field.minimum && number < *field.minimum;
  const bool high = field.maximum && number > *field.maximum;
  if (!low && !high) return;
  std::string limit;
  if (field.minimum && field.maximum) {
    limit = "between " + ShowBound(*field.minimum) + " and " + ShowBound(*field.maximum);
  } else if (field.minimum) {
    limit = "at least " + ShowBound(*field.minimum);
  } else {
    // Without a minimum `low` cannot be true, so getting here means the maximum exists and was
    // exceeded.
    limit = "at most " + ShowBound(*field.maximum);
  }
  node.Error(field.name + " must be " + limit + ", got " + Show(node));
}

// A vector's range holds for each of its parts, reported at the part.
void CheckParts(const JsonNode& node, const std::vector<float>& parts, const engine::FieldSchema& field) {
  // parts[i] belongs to node.At(i) because ReadNumbers returns either a number for each entry or
  // nothing.
  for (std::size_t i = 0; i < parts.size(); ++i) CheckRange(node.At(i), parts[i], field);
}

// `counts` are the lengths allowed, e.g. {3} or {3, 4}.
std::optional<std::vector<float>> ReadNumbers(const JsonNode& node, std::initializer_list<std::size_t> counts,
                                              const std::string& expected) {
  bool fits = false;
  for (std::size_t count : counts) fits = fits || (node.IsArray() && node.Size() == count);
  if (!fits) {
    node.Error("expected " + expected + ", got " +
               (node.IsArray() ? "a list of " + std::to_string(node.Size()) : node.Describe()));
    return std::nullopt;
  }
  std::vector<float> numbers;
  // Goes on after an entry that cannot be read, so the later ones are looked at too. The size test
  // below then rejects the whole list: [1, "x", 3] yields two numbers, which must not pass for a
  // shorter vector.
  for (std::size_t i = 0; i < node.Size(); ++i) {
    if (auto number = node.At(i).AsFloat()) numbers.push_back(*number);
  }
  if (numbers.size() != node.Size()) return std::nullopt;
  return numbers;
}

std::optional<FieldValue> ReadColor(const JsonNode& node) {
  auto numbers = ReadNumbers(node, {3, 4}, "a colour [r, g, b] or [r, g, b, a]");
  if (!numbers) return std::nullopt;
  for (std::size_t i = 0; i < numbers->size(); ++i) {
    if ((*numbers)[i] < 0.0f || (*numbers)[i] > 1.0f) {
      node.At(i).Error("a colour's parts must be between 0 and 1, got " + Show(node.At(i)));
    }
  }
  // A colour of three parts is opaque.
  const float alpha = numbers->size() == 4 ? (*numbers)[3] : 1.0f;
  return FieldValue(engine::Color((*numbers)[0], (*numbers)[1], (*numbers)[2], alpha));
}

std::optional<FieldValue> ReadLayerMask(const JsonNode& node) {
  if (!node.IsArray()) {
    node.Error("expected a list of layer numbers, got " + node.Describe());
    return std::nullopt;
  }
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < node.Size(); ++i) {
    const std::optional<int> layer = node.At(i).AsInt();
    // A bad entry is left out of the mask and the rest are still checked.
    if (!layer) continue;
    // Has to come before the shift, which is undefined for a negative count or one of 32 and more.
    if (*layer < 0 || *layer > 31) {
      node.At(i).Error("a layer must be between 0 and 31, got " + std::to_string(*layer));
      continue;
    }
    // Each layer sets its own bit, so [0, 3] gives 1 + 8 = 9, a repeated layer changes nothing and
    // an empty list gives 0.
    mask |= 1u << *layer;
  }
  // The cast keeps the bit pattern, so a mask with layer 31 is a negative int. Test its bits, not
  // its sign or size.
  return FieldValue(static_cast<int>(mask));
}

std::optional<FieldValue> ReadEnum(const JsonNode& node, const engine::FieldType& type,
                                   const engine::FieldSchema& field) {
  const std::optional<std::string> name = node.AsString();
  if (!name) return std::nullopt;
  std::string names;
  for (const engine::Enumerator& enumerator : type.enumerators) {
    // The name must match exactly. The list of names is built along the way and is complete just
    // when it is needed, after the last enumerator has failed to match.
    if (*name == enumerator.name) return FieldValue(enumerator.value);
    names += (names.empty() ? "" : ", ") + std::string(enumerator.name);
  }
  node.Error("unknown " + field.name + " " + Quote(*name) + "; expected one of " + names);
  return std::nullopt;
}

// A null pointer of the kind's own type, so the variant still tells which kind of asset the field
// holds when a stage writes null.
engine::AssetValue NoAsset(engine::AssetKind kind) {
  switch (kind) {
    case engine::AssetKind::Mesh: return std::shared_ptr<const engine::Mesh>();
    case engine::AssetKind::Material: return std::shared_ptr<engine::Material>();
    case engine::AssetKind::Picture: return std::shared_ptr<const engine::Picture>();
    case engine::AssetKind::SoundClip: return std::shared_ptr<const engine::SoundClip>();
    case engine::AssetKind::AnimatorController: return std::shared_ptr<const engine::AnimatorController>();
  }
  return {};
}

// A plain value as a map key, so long lists are checked in one pass; other
// kinds are never unique members.
std::optional<std::string> UniqueKey(const FieldValue& value) {
  // The leading letter keeps kinds apart: the string "1" becomes "s1" and the number 1 becomes
  // "i1".
  if (const auto* text = value.As<std::string>()) return "s" + *text;
  if (const auto* number = value.As<int>()) return "i" + std::to_string(*number);
  if (const auto* number = value.As<float>()) return "f" + ShowBound(*number);
  if (const auto* flag = value.As<bool>()) return *flag ? "true" : "false";
  return std::nullopt;
}

// Entries of a list of records must differ in `unique`; a repeat is reported
// at the later entry.
void CheckUnique(const JsonNode& list, const engine::FieldValues& entries,
                 const std::vector<engine::FieldSchema>& members, const std::string& unique) {
  // Finds the position of the member, since records hold their values in schema order without
  // names. If the schema has no such member there is nothing to compare.
  std::size_t m = 0;
  while (m < members.size() && members[m].name != unique) ++m;
  if (m == members.size()) return;
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto* record = entries[i].As<engine::FieldRecord>();
    const std::optional<std::string> key =
        record != nullptr && m < record->members.size() ? UniqueKey(record->members[m]) : std::nullopt;
    // An entry that could not be read stands in the list as an empty value and gets no key, so it
    // is not called a duplicate on top of its own error.
    if (!key) continue;
    // emplace keeps the first index for a key. With a, b, a, a, entries 2 and 3 both point back to
    // entry 0, counted from 0.
    const auto [earlier, added] = seen.emplace(*key, i);
    if (added) continue;
    const std::string already = "; entry " + std::to_string(earlier->second) + " has it already";
    const JsonNode entry = list.At(i);
    // ReadRecord fills in defaults, so entries can clash without either naming the member. Then
    // there is no child to point at and the entry itself is reported.
    if (entry.Has(unique)) {
      entry.Child(unique).Error("duplicate " + unique + " " + Show(entry.Child(unique)) + already);
    } else {
      entry.Error("duplicate " + unique + " (the default)" + already);
    }
  }
}

}  // namespace

// Checks the shape and the numbers but no range, as there is no schema to take one from.
std::optional<engine::Vector3> ReadVector3(const JsonNode& node) {
  auto numbers = ReadNumbers(node, {3}, "a list of 3 numbers");
  if (!numbers) return std::nullopt;
  return engine::Vector3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

// The rules for required fields live here and not in ReadValue. ReadList calls ReadValue directly,
// so they apply to the field as a whole: a required list of object references must have an entry,
// but that entry may be null.
std::optional<FieldValue> FieldReader::Read(const JsonNode& node, const engine::FieldSchema& field,
                                            const PlannedObject& owner) const {
  if (field.required && node.IsNull()) {
    node.Error(field.name + " is required and may not be null");
    return std::nullopt;
  }
  if (field.required && field.type.kind == FieldKind::List && node.IsArray() && node.Size() == 0) {
    node.Error(field.name + " is required and needs at least one entry");
    return std::nullopt;
  }
  return ReadValue(node, field.type, field, owner);
}

// Inside a list `type` is the element's type while `field` is still the whole list's schema, which
// supplies the name and the range. With a minimum of 0, [1, -2] is therefore reported at its
// second entry.
std::optional<FieldValue> FieldReader::ReadValue(const JsonNode& node, const engine::FieldType& type,
                                                 const engine::FieldSchema& field, const PlannedObject& owner) const {
  switch (type.kind) {
    case FieldKind::Bool:
      if (auto value = node.AsBool()) return FieldValue(*value);
      return std::nullopt;
    case FieldKind::Int:
      if (auto value = node.AsInt()) {
        CheckRange(node, *value, field);
        return FieldValue(*value);
      }
      return std::nullopt;
    case FieldKind::Float:
      if (auto value = node.AsFloat()) {
        CheckRange(node, *value, field);
        return FieldValue(*value);
      }
      return std::nullopt;
    case FieldKind::String:
      if (auto value = node.AsString()) return FieldValue(std::move(*value));
      return std::nullopt;
    case FieldKind::Vector2:
      if (auto numbers = ReadNumbers(node, {2}, "a list of 2 numbers")) {
        CheckParts(node, *numbers, field);
        return FieldValue(engine::Vector2((*numbers)[0], (*numbers)[1]));
      }
      return std::nullopt;
    case FieldKind::Vector3:
    // A rotation is stored as the three authored numbers; no quaternion is made here.
    case FieldKind::Rotation:
      if (auto numbers = ReadNumbers(node, {3}, "a list of 3 numbers")) {
        CheckParts(node, *numbers, field);
        return FieldValue(engine::Vector3((*numbers)[0], (*numbers)[1], (*numbers)[2]));
      }
      return std::nullopt;
    case FieldKind::Color: return ReadColor(node);
    case FieldKind::Enum: return ReadEnum(node, type, field);
    case FieldKind::LayerMask: return ReadLayerMask(node);
    case FieldKind::Object: {
      // Null is a valid way to say "no object". Otherwise the handle is built from the object's
      // index in the plan.
      if (node.IsNull()) return FieldValue(engine::ObjectReference{});
      if (auto object = references_.Resolve(node)) return FieldValue(engine::ObjectReference{PlannedHandle(*object)});
      return std::nullopt;
    }
    case FieldKind::Component: return ReadComponent(node, type);
    case FieldKind::Call: return ReadCall(node);
    case FieldKind::Asset: return ReadAsset(node, type, owner);
    case FieldKind::List: return ReadList(node, type, field, owner);
    case FieldKind::Record: return ReadRecord(node, type, owner);
  }
  return std::nullopt;
}

// The node names an object, and the field's type picks the component on it. The handle therefore
// carries two indices, the object's and the component's.
std::optional<FieldValue> FieldReader::ReadComponent(const JsonNode& node, const engine::FieldType& type) const {
  if (node.IsNull()) return FieldValue(engine::ComponentReference{});
  const std::optional<std::size_t> object = references_.Resolve(node);
  if (!object) return std::nullopt;
  if (auto component = references_.FittingComponent(*object, type)) {
    return FieldValue(engine::ComponentReference{PlannedHandle(*object, *component)});
  }
  node.Error(Quote(references_.Object(*object).path) + " has no component that fits " +
             engine::DescribeFieldType(type));
  return std::nullopt;
}

// The target decides what the operation may be, and the operation what the argument may be, so the
// three are read in that order.
std::optional<FieldValue> FieldReader::ReadCall(const JsonNode& node) const {
  if (!node.ExpectObject({"target", "operation", "argument"})) return std::nullopt;
  const std::optional<JsonNode> targetNode = node.Required("target");
  const std::optional<JsonNode> operationNode = node.Required("operation");
  // Tested only after both have been looked up, so that one missing part does not hide the other;
  // the same goes for the target and name below.
  if (!targetNode || !operationNode) return std::nullopt;
  const std::optional<std::size_t> target = references_.Resolve(*targetNode);
  const std::optional<std::string> name = operationNode->AsString();
  if (!target || !name) return std::nullopt;
  const std::size_t targetIndex = *target;
  const PlannedObject& object = references_.Object(targetIndex);
  // Looks at the target's planned components, so these have to be in the plan before any call is
  // read, even if the target stands later in the stage than the caller.
  const engine::Operation* operation = FindDeclaredOperation(object, *name);
  if (operation == nullptr) {
    operationNode->Error("no component of " + Quote(object.path) + " declares the operation " + Quote(*name));
    return std::nullopt;
  }
  engine::CallValue call{PlannedHandle(targetIndex), *name, {}};
  const std::optional<JsonNode> argument =
      node.Has("argument") ? std::optional<JsonNode>(node.Child("argument")) : std::nullopt;
  // A null pointer stands for a call without an argument. The argument is read straight into the
  // call, which is dropped if it does not suit.
  if (!ReadArgument(*operation, node, argument ? &*argument : nullptr, call.argument)) return std::nullopt;
  return FieldValue(std::move(call));
}

std::optional<FieldValue> FieldReader::ReadAsset(const JsonNode& node, const engine::FieldType& type,
                                                 const PlannedObject& owner) const {
  if (node.IsNull()) return FieldValue(NoAsset(type.asset));
  const std::optional<std::string> name = node.AsString();
  if (!name) return std::nullopt;
  std::optional<engine::AssetValue> asset = assets_.Find(type.asset, *name);
  if (!asset) {
    node.Error("no " + std::string(engine::AssetKindName(type.asset)) + " named " + Quote(*name) +
               " is declared in \"assets\"");
    return std::nullopt;
  }
  using Controller = std::shared_ptr<const engine::AnimatorController>;
  // The clip events call operations on the object that plays them, so they can only be checked
  // once an owner picks the controller. This is what `owner` is handed down through lists and
  // records for. Errors found here do not stop the controller from being returned.
  if (const auto* controller = std::get_if<Controller>(&*asset); controller != nullptr && *controller != nullptr) {
    CheckClipEvents(**controller, owner, node);
  }
  return FieldValue(std::move(*asset));
}

std::optional<FieldValue> FieldReader::ReadList(const JsonNode& node, const engine::FieldType& type,
                                                const engine::FieldSchema& field, const PlannedObject& owner) const {
  if (!node.ExpectArray() || !type.element) return std::nullopt;
  engine::FieldValues entries;
  entries.reserve(node.Size());
  // Stops once the error list is full, so a huge broken list costs no further work. The result is
  // then shorter than the node, but the stage has already failed.
  for (std::size_t i = 0; i < node.Size() && !node.Errors().Full(); ++i) {
    // An entry that cannot be read leaves an empty value in its place. Skipping it would shift the
    // later ones, and CheckUnique would report at the wrong nodes.
    entries.push_back(ReadValue(node.At(i), *type.element, field, owner).value_or(FieldValue{}));
  }
  if (!field.uniqueMember.empty() && type.element->kind == FieldKind::Record) {
    CheckUnique(node, entries, type.element->members, field.uniqueMember);
  }
  return FieldValue(std::move(entries));
}

std::optional<FieldValue> FieldReader::ReadRecord(const JsonNode& node, const engine::FieldType& type,
                                                  const PlannedObject& owner) const {
  if (!node.ExpectAnyObject()) return std::nullopt;
  std::vector<const engine::FieldSchema*> members;
  for (const engine::FieldSchema& member : type.members) members.push_back(&member);
  // The empty `skipped` means that no key is passed over.
  std::vector<std::optional<FieldValue>> read = ReadMembers(*this, node, members, owner, "", "a record");
  engine::FieldRecord record;
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Members keep the schema's order, and each has a value: one that is left out or could not be
    // read takes its default. CheckUnique finds a member by this position.
    record.members.push_back(read[i] ? std::move(*read[i]) : members[i]->defaultValue);
  }
  return FieldValue(std::move(record));
}

// The result runs parallel to `fields`: values[i] belongs to fields[i] and is empty if the key was
// absent, refused or unreadable. `node` has to be an object already, which ReadRecord makes sure
// of. `skipped` names one key that is passed over without a message.
std::vector<std::optional<FieldValue>> ReadMembers(const FieldReader& reader, const JsonNode& node,
                                                   const std::vector<const engine::FieldSchema*>& fields,
                                                   const PlannedObject& owner, std::string_view skipped,
                                                   std::string_view ownerName) {
  std::vector<std::optional<FieldValue>> values(fields.size());
  for (const auto& [key, value] : node.Value().items()) {
    if (!skipped.empty() && key == skipped) continue;
    const JsonNode member = node.Child(key);
    std::size_t found = 0;
    while (found < fields.size() && fields[found]->name != key) ++found;
    if (found == fields.size()) {
      std::string names;
      for (const engine::FieldSchema* field : fields) {
        // Runtime fields are left out of the suggestions, since setting one would only lead to the
        // next error.
        if (field->authored) names += (names.empty() ? "" : ", ") + field->name;
      }
      member.Error(std::string(ownerName) + " has no field " + Quote(key) +
                   (names.empty() ? "" : "; its fields are " + names));
    } else if (!fields[found]->authored) {
      member.Error(Quote(key) + " is runtime state of " + std::string(ownerName) + "; a stage cannot set it");
    } else {
      values[found] = reader.Read(member, *fields[found], owner);
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Asks the node and not values[i], which is also empty for a field that was given but could
    // not be read; that one must not be called missing as well. Absent keys never turn up in the
    // loop above, hence the second pass.
    if (fields[i]->required && fields[i]->authored && !node.Has(fields[i]->name)) {
      node.Error("missing the required field " + Quote(fields[i]->name));
    }
  }
  return values;
}

}  // namespace content
