/*
 * Indexes the planned objects by id and by path, then looks up the references written in a stage
 * against those indices. The constructor runs over the plan once, so it needs every object to be
 * in the plan already.
 */
#include "content/References.h"

#include <algorithm>

namespace content {

bool IsValidId(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

References::References(const StagePlan& plan, ErrorList& errors) : plan_(plan) {
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    const PlannedObject& object = plan.objects[i];
    byPath_[object.path].push_back(i);
    if (object.id.empty()) continue;
    // emplace keeps the first entry, so after a duplicate the id still names the earlier object.
    const auto [first, added] = byId_.emplace(object.id, i);
    if (!added) {
      errors.Add(object.pointer + "/id",
                 "duplicate id " + Quote(object.id) + "; " + plan.objects[first->second].pointer + " has it already");
    }
  }
}

std::optional<std::size_t> References::Resolve(const JsonNode& node) const {
  if (!node.Value().is_string()) {
    node.Error("expected a reference (\"#id\" or a path of names), got " + node.Describe());
    return std::nullopt;
  }
  // get_ref throws on any other kind, so the string check above must come first.
  const std::string& reference = node.Value().get_ref<const std::string&>();
  if (!reference.empty() && reference.front() == '#') {
    const auto found = byId_.find(std::string_view(reference).substr(1));
    if (found != byId_.end()) return found->second;
    node.Error("no object has the id " + Quote(reference.substr(1)));
    return std::nullopt;
  }
  const auto found = byPath_.find(reference);
  if (found == byPath_.end()) {
    node.Error("no object at the path " + Quote(reference));
    return std::nullopt;
  }
  // Equal paths are no error until something refers to them. With two objects at "Menu/Button" the
  // reference is reported, not settled by order.
  if (found->second.size() > 1) {
    node.Error("the path " + Quote(reference) + " names " + std::to_string(found->second.size()) +
               " objects; give the one you mean an id and refer to it as \"#id\"");
    return std::nullopt;
  }
  return found->second.front();
}

std::optional<std::size_t> References::FittingComponent(std::size_t object, const engine::FieldType& type) const {
  const std::vector<PlannedComponent>& components = plan_.objects[object].components;
  for (std::size_t i = 0; i < components.size(); ++i) {
    // No component instances exist yet, so the test runs on the registered prototype. A type
    // without an accepts function fits nothing.
    if (type.accepts && type.accepts(*components[i].registered->prototype)) return i;
  }
  return std::nullopt;
}

}  // namespace content
