#pragma once

#include <filesystem>
#include <optional>

#include "content/JsonNode.h"
#include "content/StagePlan.h"
#include "engine/scene/ComponentRegistry.h"

namespace content {

// The stage format version this game reads.
inline constexpr int kStageFormat = 1;

// Reads and checks a whole stage document; asset files are looked for in
// `folder`. Nothing when anything is wrong (all of it in `errors`).
std::optional<StagePlan> ReadStagePlan(const Json& document, const std::filesystem::path& folder,
                                       const engine::ComponentRegistry& registry, ErrorList& errors);

// The same from a file, which is read and parsed first.
std::optional<StagePlan> ReadStagePlan(const std::filesystem::path& file, const engine::ComponentRegistry& registry,
                                       ErrorList& errors);

}  // namespace content
