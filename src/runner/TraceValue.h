#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/FieldValue.h"

namespace runner {

// Keys stay in the order they are written, so a line reads the same in
// every run.
using TraceJson = nlohmann::ordered_json;

// The one way a number enters the trace: rounded to 4 decimals, so tiny
// differences in the last bits never show; not a number or infinite gives
// null, which JSON can hold.
TraceJson TraceNumber(double value);
TraceJson TraceVector(const engine::Vector2& value);
TraceJson TraceVector(const engine::Vector3& value);

// A field's value as the trace and `describe` write it: enumerators by
// name, references by the path of what they name (null when empty), assets
// by name, lists as arrays, records as objects.
TraceJson TraceFieldValue(const engine::FieldValue& value, const engine::FieldType& type);

}  // namespace runner
