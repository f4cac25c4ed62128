/*
 * Makes broken variants of a stage document by deleting parts of it or setting numbers to
 * extremes. Each change walks the document, gathers JSON pointers to the places that could change,
 * grouped by what they stand for, and picks a kind, then a group, then a place. All the choices
 * draw on one generator built from the caller's seed, and a text record of the changes is kept
 * beside the document.
 */
#include "mutator/StageMutations.h"

#include <array>
#include <iterator>
#include <map>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace mutator {

namespace {

using Pointer = Json::json_pointer;

enum class Change { DeleteObject, DeleteComponent, DeleteField, Extreme };
// Must equal the number of Change values: ChangeOnce casts 0 to kChangeKinds - 1 to Change, so a
// kind beyond the count is never picked.
constexpr int kChangeKinds = 4;

// The numbers every field is tried at: the ends of a whole number, far
// beyond any sensible size either way, and the small values that divide
// by zero or count backwards.
const std::array<Json, 6> kExtremes = {
    Json(std::numeric_limits<std::int32_t>::min()),
    Json(std::numeric_limits<std::int32_t>::max()),
    Json(1e30),
    Json(-1e30),
    Json(0),
    Json(-1),
};

// Places of one kind of change, grouped by what they stand for (a
// component type, a field of one, an object's make-up), so a field of a
// rare component is picked as often as one of a thousand grass tufts.
using Places = std::map<std::string, std::vector<Pointer>>;

// Holds pointers, not references into the document, so they can still be printed after the place
// is erased.
struct Sites {
  Places objects;
  Places components;
  Places fields;
  Places numbers;

  const Places& Of(Change change) const {
    switch (change) {
      case Change::DeleteObject: return objects;
      case Change::DeleteComponent: return components;
      case Change::DeleteField: return fields;
      case Change::Extreme: break;
    }
    return numbers;
  }
};

// Array indices become "#" in the group name, so the three numbers of a BoxCollider's size [0.8,
// 1, 0.8] share the group "BoxCollider/size/#" while each keeps its own pointer.
void CollectNumbers(const Json& value, const Pointer& at, const std::string& group, Sites& sites) {
  if (value.is_number()) {
    sites.numbers[group].push_back(at);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) CollectNumbers(value[i], at / i, group + "/#", sites);
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.items()) CollectNumbers(member, at / key, group + "/" + key, sites);
  }
}

// A component that is no object, or has no string type, is grouped under "?" and can still be
// deleted.
std::string TypeOf(const Json& component) {
  const auto found = component.find("type");
  return found != component.end() && found->is_string() ? found->get<std::string>() : "?";
}

void CollectObjects(const Json& list, const Pointer& at, Sites& sites);

void CollectComponent(const Json& component, const Pointer& at, Sites& sites) {
  const std::string type = TypeOf(component);
  sites.components[type].push_back(at);
  if (!component.is_object()) return;
  for (const auto& [key, field] : component.items()) {
    // The type is never deleted or altered on its own, so a component that is kept keeps its type.
    if (key == "type") continue;
    sites.fields[type + "/" + key].push_back(at / key);
    CollectNumbers(field, at / key, type + "/" + key, sites);
  }
}

void CollectObject(const Json& object, const Pointer& at, Sites& sites) {
  if (!object.is_object()) return;
  std::string makeUp = "object";
  if (const auto found = object.find("components"); found != object.end() && found->is_array()) {
    for (std::size_t i = 0; i < found->size(); ++i) {
      makeUp += " " + TypeOf((*found)[i]);
      CollectComponent((*found)[i], at / "components" / i, sites);
    }
  }
  // Recorded only once makeUp is complete: an object with a BoxCollider and a MeshFilter falls in
  // the group "object BoxCollider MeshFilter", one without components in "object".
  sites.objects[makeUp].push_back(at);
  for (const char* placement : {"position", "rotation", "scale"}) {
    if (const auto found = object.find(placement); found != object.end()) {
      CollectNumbers(*found, at / placement, makeUp + "/" + placement, sites);
    }
  }
  if (const auto found = object.find("children"); found != object.end()) CollectObjects(*found, at / "children", sites);
}

void CollectObjects(const Json& list, const Pointer& at, Sites& sites) {
  if (!list.is_array()) return;
  for (std::size_t i = 0; i < list.size(); ++i) CollectObject(list[i], at / i, sites);
}

Sites SitesOf(const Json& document) {
  Sites sites;
  for (const auto& [key, member] : document.items()) {
    const Pointer at("/" + key);
    if (key == "templates" || key == "objects") {
      CollectObjects(member, at, sites);
    } else if (key != "stage") {  // the format version is not a value the stage sets
      // Other top-level members, such as assets, offer only their numbers; nothing in them is
      // deleted.
      CollectNumbers(member, at, key, sites);
    }
  }
  return sites;
}

template <typename T>
const T& Pick(const std::vector<T>& among, engine::Random& random) {
  // The list must not be empty, and the index is valid because Range leaves out its upper end.
  return among[static_cast<std::size_t>(random.Range(0, static_cast<int>(among.size())))];
}

// Draws the group first and a place within it second, so the size of a group does not affect its
// chance. No group is empty, since one is created only when a place is added to it.
const Pointer& Pick(const Places& places, engine::Random& random) {
  auto group = places.begin();
  std::advance(group, random.Range(0, static_cast<int>(places.size())));
  return Pick(group->second, random);
}

void Erase(Json& document, const Pointer& at) {
  Json& parent = document[at.parent_pointer()];
  if (parent.is_array()) {
    // Erasing an array element moves the later ones down: after /objects/3 goes, the old
    // /objects/4 is at /objects/3.
    parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
  } else {
    parent.erase(at.back());
  }
}

// One change at a place picked at random; nothing when the document has no
// place for any.
std::string ChangeOnce(Json& document, engine::Random& random) {
  // Gathered afresh for each change, because the last one may have shifted indices or removed
  // places.
  const Sites sites = SitesOf(document);
  std::vector<Change> possible;
  for (int kind = 0; kind < kChangeKinds; ++kind) {
    // Kinds without a place are left out, so the later picks never meet an empty map. A document
    // with numbers only in its assets leaves just Extreme.
    if (!sites.Of(static_cast<Change>(kind)).empty()) possible.push_back(static_cast<Change>(kind));
  }
  if (possible.empty()) return {};
  const Change change = Pick(possible, random);
  const Pointer& at = Pick(sites.Of(change), random);
  if (change != Change::Extreme) {
    Erase(document, at);
    return "deleted " + at.to_string();
  }
  const Json& extreme = kExtremes[static_cast<std::size_t>(random.Range(0, static_cast<int>(kExtremes.size())))];
  document[at] = extreme;
  return at.to_string() + " = " + extreme.dump();
}

}  // namespace

// Works on a copy, so the caller's stage is untouched. Fewer than changeCount changes are made if
// the document runs out of places, and the descriptions are joined with "; " in the order applied.
Mutant Mutate(const Json& stage, std::uint64_t seed, int changeCount) {
  engine::Random random(seed);
  Mutant mutant{stage, {}};
  for (int i = 0; i < changeCount; ++i) {
    const std::string change = ChangeOnce(mutant.document, random);
    if (change.empty()) break;
    mutant.changes += (mutant.changes.empty() ? "" : "; ") + change;
  }
  return mutant;
}

}  // namespace mutator
