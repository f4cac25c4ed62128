#include "runner/ComponentDescription.h"

#include "runner/TraceValue.h"

namespace runner {

namespace {

std::string NumberText(double value) { return TraceNumber(value).dump(); }

std::string ParameterName(engine::OperationParameter parameter) {
  switch (parameter) {
    case engine::OperationParameter::None: return "";
    case engine::OperationParameter::Bool: return "bool";
    case engine::OperationParameter::Int: return "int";
    case engine::OperationParameter::Float: return "float";
    case engine::OperationParameter::String: return "string";
  }
  return "?";
}

std::string Limits(const engine::FieldSchema& schema) {
  if (schema.minimum && schema.maximum) {
    return ", between " + NumberText(*schema.minimum) + " and " + NumberText(*schema.maximum);
  }
  if (schema.minimum) return ", at least " + NumberText(*schema.minimum);
  if (schema.maximum) return ", at most " + NumberText(*schema.maximum);
  return "";
}

// The members of a record, or of a list's records, one level deeper.
const std::vector<engine::FieldSchema>* MembersOf(const engine::FieldType& type) {
  if (type.kind == engine::FieldKind::Record) return &type.members;
  if (type.kind == engine::FieldKind::List && type.element) return MembersOf(*type.element);
  return nullptr;
}

std::string FieldLines(const engine::FieldSchema& schema, const std::string& indent) {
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
