#pragma once

#include <optional>

#include "content/JsonNode.h"
#include "content/References.h"
#include "content/StagePlan.h"
#include "content/assets/AssetLibrary.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/FieldValue.h"

namespace content {

// Reads a field's JSON value as its declared type says, with every check a
// value can fail on its own: kinds, ranges, enumerators, references that
// name no object or one without a fitting component, calls, asset names,
// required values and unique members of lists. References come out as
// planned handles (see StagePlan.h).
class FieldReader {
 public:
  FieldReader(const References& references, const AssetLibrary& assets) : references_(references), assets_(assets) {}

  // `owner` holds the component the field belongs to. Nothing when the
  // value is unusable (reported).
  std::optional<engine::FieldValue> Read(const JsonNode& node, const engine::FieldSchema& field,
                                         const PlannedObject& owner) const;

 private:
  std::optional<engine::FieldValue> ReadValue(const JsonNode& node, const engine::FieldType& type,
                                              const engine::FieldSchema& field, const PlannedObject& owner) const;
  std::optional<engine::FieldValue> ReadComponent(const JsonNode& node, const engine::FieldType& type) const;
  std::optional<engine::FieldValue> ReadCall(const JsonNode& node) const;
  std::optional<engine::FieldValue> ReadAsset(const JsonNode& node, const engine::FieldType& type,
                                              const PlannedObject& owner) const;
  std::optional<engine::FieldValue> ReadList(const JsonNode& node, const engine::FieldType& type,
                                             const engine::FieldSchema& field, const PlannedObject& owner) const;
  std::optional<engine::FieldValue> ReadRecord(const JsonNode& node, const engine::FieldType& type,
                                               const PlannedObject& owner) const;

  const References& references_;
  const AssetLibrary& assets_;
};

// Reads the members of a record or the fields of a component: every key
// of `node` but the `skipped` one (none when empty) is looked up among `fields`; unknown keys
// and runtime state are reported, left-out members keep their defaults,
// required ones left out are reported. Values in declaration order; index
// i of the result belongs to fields[i], empty when not given or unusable.
std::vector<std::optional<engine::FieldValue>> ReadMembers(const FieldReader& reader, const JsonNode& node,
                                                           const std::vector<const engine::FieldSchema*>& fields,
                                                           const PlannedObject& owner, std::string_view skipped,
                                                           std::string_view ownerName);

// [x, y, z]: positions, Euler angles, scales.
std::optional<engine::Vector3> ReadVector3(const JsonNode& node);

}  // namespace content
