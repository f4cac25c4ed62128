#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "content/JsonNode.h"

namespace content {

// Stage files are small; anything this big is a mistake or an attack.
inline constexpr std::uintmax_t kLargestStageFile = 64u * 1024u * 1024u;
// Deeper than any sensible stage, shallow enough for readers that recurse.
inline constexpr int kDeepestNesting = 64;

// The file's JSON document, or nothing with the reasons in `errors`: a file
// that cannot be read or is too big, a syntax error (as "line L, column C"),
// or nesting deeper than kDeepestNesting. A key given twice in one object is
// an error too, but the document still comes back so its other problems can
// be reported: a caller goes by `errors`, not by the document alone.
std::optional<Json> ReadStageFile(const std::filesystem::path& file, ErrorList& errors);
std::optional<Json> ParseStageText(std::string_view text, ErrorList& errors);

}  // namespace content
