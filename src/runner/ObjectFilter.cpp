/*
 * Parses the text form of an object filter and tests a scene object against a list of filters,
 * where a single match is enough.
 */
#include "runner/ObjectFilter.h"

#include "engine/scene/SceneObject.h"

namespace runner {

std::optional<ObjectFilter> ParseObjectFilter(std::string_view text) {
  constexpr std::string_view kTag = "tag:";
  constexpr std::string_view kPath = "path:";
  if (text == "all") return ObjectFilter{ObjectFilter::Kind::All, ""};
  // Longer than the prefix, not equal to it: a bare "tag:" falls through to nullopt instead of
  // giving a filter with empty text.
  if (text.size() > kTag.size() && text.substr(0, kTag.size()) == kTag) {
    return ObjectFilter{ObjectFilter::Kind::Tag, std::string(text.substr(kTag.size()))};
  }
  if (text.size() > kPath.size() && text.substr(0, kPath.size()) == kPath) {
    return ObjectFilter{ObjectFilter::Kind::PathPrefix, std::string(text.substr(kPath.size()))};
  }
  return std::nullopt;
}

bool MatchesAny(const std::vector<ObjectFilter>& filters, const engine::SceneObject& object) {
  for (const ObjectFilter& filter : filters) {
    switch (filter.kind) {
      case ObjectFilter::Kind::All: return true;
      case ObjectFilter::Kind::Tag:
        if (object.Tag() == filter.text) return true;
        break;
      case ObjectFilter::Kind::PathPrefix:
        if (object.Path().starts_with(filter.text)) return true;
        break;
    }
  }
  // An empty list also ends here, so no filters means no object matches.
  return false;
}

}  // namespace runner
