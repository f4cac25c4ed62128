#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/JsonNode.h"

namespace content {

// A field of ten thousand tufts is about 3 MiB. The document read from a
// file takes up to some 40 times its size (a list of empty objects), so the
// cap is what keeps a hostile file to a few hundred megabytes.
inline constexpr std::uintmax_t kLargestStageFile = 8u * 1024u * 1024u;
// Deeper than any sensible stage, shallow enough for readers that recurse.
inline constexpr int kDeepestNesting = 64;

// The file's JSON document, or nothing with the reasons in `errors`: a file
// that cannot be read or is too big, a syntax error (as "line L, column C"),
// or nesting deeper than kDeepestNesting. A key given twice in one object is
// an error too, but the document still comes back so its other problems can
// be reported: a caller goes by `errors`, not by the document alone.
std::optional<Json> ReadStageFile(const std::filesystem::path& file, ErrorList& errors);
// The whole text of a file no larger than `largest` bytes, or nothing with
// the reason in `errors`: "no KIND file there" for what is not a regular
// file, a file too big (refused before a byte is read) or one that cannot be
// read.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t largest,
                                         std::string_view kind, ErrorList& errors);
std::optional<Json> ParseStageText(std::string_view text, ErrorList& errors);

}  // namespace content
