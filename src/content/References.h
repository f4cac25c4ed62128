#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/JsonNode.h"
#include "content/StagePlan.h"
#include "engine/scene/FieldType.h"

namespace content {

// Finds the planned objects a stage's references name: "#id" anywhere in the
// file, or a path of names from a root of "objects" or "templates".
class References {
 public:
  // Reports ids given twice (at the later one).
  References(const StagePlan& plan, ErrorList& errors);

  // The object the string at `node` names; reported when it names none, or
  // more than one.
  std::optional<std::size_t> Resolve(const JsonNode& node) const;
  // The first component of the object that fits a field of `type`.
  std::optional<std::size_t> FittingComponent(std::size_t object, const engine::FieldType& type) const;
  const PlannedObject& Object(std::size_t object) const { return plan_.objects[object]; }

 private:
  const StagePlan& plan_;
  std::map<std::string, std::size_t, std::less<>> byId_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> byPath_;
};

// Letters, digits, '_' and '-', at least one.
bool IsValidId(std::string_view id);

}  // namespace content
