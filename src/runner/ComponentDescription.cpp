/*
 * Writes a component type as indented text: its name, then its fields, then its operations.
 * DescribeComponentType walks the declarations and FieldLines turns each field into a line,
 * calling itself for the members of records. The suffixes after the default value appear only
 * where the schema sets something worth telling.
 */
#include "runner/ComponentDescription.h"

#include <cstdint>

#include "runner/TraceValue.h"

namespace runner {

namespace {

// A whole-number field's bounds read as whole numbers, "between 0 and 3".
std::string NumberText(double value, bool whole) {
  // The cast drops any fraction, so a whole bound of 3.0 goes through the integer form and prints
  // as 3.
  return whole ? TraceJson(static_cast<std::int64_t>(value)).dump() : TraceNumber(value).dump();
}

// Looks through nested lists to the innermost element, so a list of lists of Int counts as whole
// while a Record does not.
bool HoldsWholeNumbers(const engine::FieldType& type) {
  if (type.kind == engine::FieldKind::List && type.element) return HoldsWholeNumbers(*type.element);
  return type.kind == engine::FieldKind::Int;
}

std::string ParameterName(engine::OperationParameter parameter) {
  switch (parameter) {
    case engine::OperationParameter::None: return "";
    case engine::OperationParameter::Bool: return "bool";
    case engine::OperationParameter::Int: return "int";
    case engine::OperationParameter::Float: return "float";
    case engine::OperationParameter::String: return "string";
  }
  // Reached only by a value that no case names; without a default case, compilers can warn about
  // an enumerator left out.
  return "?";
}

std::string Limits(const engine::FieldSchema& schema) {
  const bool whole = HoldsWholeNumbers(schema.type);
  // The tests ask whether a bound is set, not what it is, so a minimum of 0 is still printed.
  if (schema.minimum && schema.maximum) {
    return ", between " + NumberText(*schema.minimum, whole) + " and " + NumberText(*schema.maximum, whole);
  }
  if (schema.minimum) return ", at least " + NumberText(*schema.minimum, whole);
  if (schema.maximum) return ", at most " + NumberText(*schema.maximum, whole);
  return "";
}

// The members of a record, or of a list's records, one level deeper.
const std::vector<engine::FieldSchema>* MembersOf(const engine::FieldType& type) {
  if (type.kind == engine::FieldKind::Record) return &type.members;
  if (type.kind == engine::FieldKind::List && type.element) return MembersOf(*type.element);
  return nullptr;
}

std::string FieldLines(const engine::FieldSchema& schema, const std::string& indent) {
  // With the replace handler, a default holding invalid UTF-8 prints with replacement characters;
  // the strict handler would throw.
  std::string line =
      indent + schema.name + ": " + engine::DescribeFieldType(schema.type) + " = " +
      TraceFieldValue(schema.defaultValue, schema.type).dump(-1, ' ', false, TraceJson::error_handler_t::replace);
  line += Limits(schema);
  if (schema.required) line += ", required";
  if (!schema.uniqueMember.empty()) line += ", entries differ in " + schema.uniqueMember;
  if (!schema.authored) line += ", state";
  if (!schema.traceEvent.empty()) line += ", traced as \"" + schema.traceEvent + "\"";
  line += "\n";
  if (const auto* members = MembersOf(schema.type)) {
    // A list of records shows its members directly beneath it, with no line for the element
    // itself.
    for (const engine::FieldSchema& member : *members) line += FieldLines(member, indent + "  ");
  }
  return line;
}

}  // namespace

std::string DescribeComponentType(const engine::ComponentType& type) {
  std::string text = type.Name() + "\n";
  for (const engine::FieldDeclaration& field : type.Fields()) text += FieldLines(field.schema, "  ");
  for (const engine::Operation& operation : type.Operations()) {
    text += "  " + operation.name + "(" + ParameterName(operation.parameter) + ")\n";
  }
  return text;
}

}  // namespace runner
