/*
 * Flattens the nested object trees of a stage into the plan's object list, then fills in the
 * component fields. ReadRoots goes through ReadObject, which adds an object and recurses into its
 * children, while componentSources_ keeps the JSON of the accepted components under the same
 * indices. ReadFields runs last, once all roots are in the plan, because its reader checks
 * references against the planned objects and their components.
 */
#include "content/ObjectReader.h"

#include "content/References.h"

namespace content {

void ObjectReader::ReadRoots(const JsonNode& list, bool areTemplates) {
  if (!list.ExpectArray()) return;
  for (std::size_t i = 0; i < list.Size() && !list.Errors().Full(); ++i) {
    ReadObject(list.At(i), std::nullopt, areTemplates);
  }
}

// Adds objects depth first, each before its children, so a parent's index is lower than its
// child's; BuildStage relies on that order. Bad members are reported, but the object is still
// added and its children are still read.
void ObjectReader::ReadObject(const JsonNode& node, std::optional<std::size_t> parent, bool isTemplate) {
  if (!node.ExpectObject({"name", "id", "tag", "layer", "active", "popup", "position", "rotation", "scale",
                          "components", "children"})) {
    return;
  }
  PlannedObject object;
  object.pointer = node.Pointer();
  object.isTemplate = isTemplate;
  object.parent = parent;
  if (const auto name = node.Required("name")) {
    object.name = name->AsString().value_or("");
    // AsString has already reported a name of the wrong type; checking its empty substitute would
    // add a second, misleading error.
    if (name->Value().is_string()) CheckName(*name, object.name);
  }
  // The parent is already in the plan with its full path, so one step is enough: "Menu" and
  // "Title" give "Menu/Title".
  object.path = parent ? plan_.objects[*parent].path + "/" + object.name : object.name;
  object.id = node.StringOr("id", "");
  // Only strings are checked, as StringOr has reported other types. An id given as an empty string
  // is reported here too.
  if (node.Has("id") && node.Child("id").Value().is_string() && !IsValidId(object.id)) {
    node.Child("id").Error("an id has only letters, digits, '_' and '-', got " + Quote(object.id));
  }
  object.tag = node.StringOr("tag", object.tag);
  object.layer = node.IntOr("layer", object.layer);
  if (object.layer < 0 || object.layer > 31) {
    node.Child("layer").Error("layer must be between 0 and 31, got " + std::to_string(object.layer));
  }
  object.active = node.BoolOr("active", object.active);
  object.popup = node.BoolOr("popup", object.popup);
  ReadPlacement(node, object);
  std::vector<JsonNode> sources;
  if (node.Has("components")) ReadComponents(node.Child("components"), object, sources);

  // The index is taken before the push, and both lists grow together so that they stay aligned.
  // Children get this index and not a pointer, because adding them may reallocate the vector.
  const std::size_t index = plan_.objects.size();
  plan_.objects.push_back(std::move(object));
  componentSources_.push_back(std::move(sources));
  if (!node.Has("children")) return;
  const JsonNode children = node.Child("children");
  if (!children.ExpectArray()) return;
  for (std::size_t i = 0; i < children.Size(); ++i) ReadObject(children.At(i), index, isTemplate);
}

// Paths are names joined by '/', so an empty name or one holding '/' is a
// name no path reaches.
void ObjectReader::CheckName(const JsonNode& node, const std::string& name) {
  if (name.empty()) {
    node.Error("an object's name may not be empty: no path could reach it");
  } else if (name.find('/') != std::string::npos) {
    node.Error("an object's name may not hold '/', which joins the names of a path, got " + Quote(name));
  }
}

void ObjectReader::ReadPlacement(const JsonNode& node, PlannedObject& object) const {
  const auto read = [&node](std::string_view key, engine::Vector3& into) {
    // A missing or unreadable vector leaves the planned object's default in place.
    if (!node.Has(key)) return;
    if (auto vector = ReadVector3(node.Child(key))) into = *vector;
  };
  read("position", object.position);
  read("rotation", object.rotation);
  read("scale", object.scale);
}

void ObjectReader::ReadComponents(const JsonNode& list, PlannedObject& object, std::vector<JsonNode>& sources) const {
  if (!list.ExpectArray()) return;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const JsonNode node = list.At(i);
    if (!node.ExpectAnyObject()) continue;
    const std::optional<JsonNode> typeNode = node.Required("type");
    const std::optional<std::string> type = typeNode ? typeNode->AsString() : std::nullopt;
    if (!type) continue;
    const engine::RegisteredComponent* registered = registry_.Find(*type);
    if (registered == nullptr) {
      typeNode->Error("unknown component type " + Quote(*type));
      continue;
    }
    // Both lists grow together or not at all, so skipped entries leave no gap: if the second of
    // three has an unknown type, the third becomes component 1 with source 1.
    object.components.push_back({registered, {}});
    sources.push_back(node);
  }
}

void ObjectReader::ReadFields(const FieldReader& reader) {
  for (std::size_t i = 0; i < plan_.objects.size(); ++i) {
    PlannedObject& object = plan_.objects[i];
    for (std::size_t c = 0; c < object.components.size(); ++c) {
      PlannedComponent& component = object.components[c];
      const std::vector<engine::FieldDeclaration>& declarations = component.registered->type->Fields();
      std::vector<const engine::FieldSchema*> fields;
      // Built in declaration order, so that values[f] below belongs to declarations[f].
      for (const engine::FieldDeclaration& declaration : declarations) fields.push_back(&declaration.schema);
      std::vector<std::optional<engine::FieldValue>> values =
          ReadMembers(reader, componentSources_[i][c], fields, object, "type", component.registered->type->Name());
      for (std::size_t f = 0; f < values.size(); ++f) {
        // Fields without a usable value are left out of the plan, so BuildStage does not set them
        // and the component keeps its own default.
        if (values[f]) component.fields.push_back({&declarations[f], std::move(*values[f])});
      }
    }
  }
}

}  // namespace content
