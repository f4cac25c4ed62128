#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace runner {

// Which objects' activation and destruction the trace reports: "all", a
// tag ("tag:Grass") or a path prefix ("path:Canvas/").
struct ObjectFilter {
  enum class Kind { All, Tag, PathPrefix };
  Kind kind = Kind::All;
  std::string text;
};

// Nothing for text of another form.
std::optional<ObjectFilter> ParseObjectFilter(std::string_view text);
bool MatchesAny(const std::vector<ObjectFilter>& filters, const engine::SceneObject& object);

}  // namespace runner
