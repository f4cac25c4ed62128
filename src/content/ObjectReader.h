#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/FieldReader.h"
#include "content/JsonNode.h"
#include "content/StagePlan.h"
#include "engine/scene/ComponentRegistry.h"

namespace content {

// Reads the object trees of a stage into the plan in two passes: first the
// objects and the types of their components (so that references and calls
// can be checked against what each object will hold), then the fields.
class ObjectReader {
 public:
  ObjectReader(const engine::ComponentRegistry& registry, StagePlan& plan) : registry_(registry), plan_(plan) {}

  // A list of root objects, "templates" or "objects".
  void ReadRoots(const JsonNode& list, bool areTemplates);
  void ReadFields(const FieldReader& reader);

 private:
  void ReadObject(const JsonNode& node, std::optional<std::size_t> parent, bool isTemplate);
  static void CheckName(const JsonNode& node, const std::string& name);
  void ReadPlacement(const JsonNode& node, PlannedObject& object) const;
  void ReadComponents(const JsonNode& list, PlannedObject& object, std::vector<JsonNode>& sources) const;

  const engine::ComponentRegistry& registry_;
  StagePlan& plan_;
  // The JSON of each planned component, by object, for the second pass.
  std::vector<std::vector<JsonNode>> componentSources_;
};

}  // namespace content
