#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/StageLoader.h"
#include "content/StageTestSupport.h"
#include "game/HeapInUse.h"
#include "runner/ComponentCatalog.h"
#include "runner/HeadlessRun.h"

namespace game::testing {
namespace {

using engine::FieldKind;
using Json = nlohmann::json;

// Every number a stage can write, of every registered type, set to the
// extremes of its kind on every component of that type in the smallest stage
// that holds one: the checker refuses it at that very field, or the bot plays
// it for half a minute with the heap staying within bounds (and, in the
// sanitizer build, no report).
constexpr double kPlaySeconds = 30;
// Far beyond what any accepted case needs, far below what a runaway takes.
constexpr std::size_t kMostHeapGrowth = 256u << 20;

// What the game counts up from 0 and must never wrap.
const char* const kNeverNegative[] = {"Gold",       "blockPieceCount", "woodPieceCount", "orePieceCount",
                                      "speedLevel", "bagLevel",        "weaponLevel"};

// Smallest first once sorted; together they hold every registered type.
const char* const kBaseStages[] = {"stages/test.json", "stages/flow.json", "stages/trade.json",
                                   "tests/game/fixtures/sweep-extras.json"};

struct Base {
  std::filesystem::path file;
  Json stage;
};

std::vector<Base> BasesBySize() {
  const std::filesystem::path root = content::testing::SourceRoot();
  std::vector<Base> bases;
  for (const char* name : kBaseStages) bases.push_back({root / name, Json::parse(std::ifstream(root / name))});
  std::sort(bases.begin(), bases.end(), [](const Base& a, const Base& b) {
    return std::filesystem::file_size(a.file) < std::filesystem::file_size(b.file);
  });
  return bases;
}

// A component of the base stage with the JSON pointer it stands at.
struct Placed {
  Json* component;
  std::string pointer;
};

void CollectComponents(Json& objects, const std::string& pointer, const std::string& type, std::vector<Placed>& found) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    Json& object = objects[i];
    const std::string at = pointer + "/" + std::to_string(i);
    if (object.contains("components")) {
      Json& components = object["components"];
      for (std::size_t c = 0; c < components.size(); ++c) {
        if (components[c]["type"] == type) found.push_back({&components[c], at + "/components/" + std::to_string(c)});
      }
    }
    if (object.contains("children")) CollectComponents(object["children"], at + "/children", type, found);
  }
}

std::vector<Placed> ComponentsOf(Json& stage, const std::string& type) {
  std::vector<Placed> found;
  for (const char* root : {"templates", "objects"}) {
    if (stage.contains(root)) CollectComponents(stage[root], std::string("/") + root, type, found);
  }
  return found;
}

bool IsNumber(FieldKind kind) { return kind == FieldKind::Int || kind == FieldKind::Float; }
bool IsVector(FieldKind kind) {
  return kind == FieldKind::Vector2 || kind == FieldKind::Vector3 || kind == FieldKind::Rotation;
}

// One number a stage can write: a field, or a member of a field's records.
struct Target {
  std::string field;
  std::string member;  // empty: the field itself
  FieldKind kind;      // Int or Float; of the list's entries or the vector's parts too
  enum class Shape { Plain, Vector, List, Records } shape;
};

std::vector<Target> TargetsOf(const engine::FieldSchema& field) {
  const engine::FieldType& type = field.type;
  if (!field.authored) return {};
  if (IsNumber(type.kind)) return {{field.name, "", type.kind, Target::Shape::Plain}};
  if (IsVector(type.kind)) return {{field.name, "", FieldKind::Float, Target::Shape::Vector}};
  if (type.kind != FieldKind::List || !type.element) return {};
  if (IsNumber(type.element->kind)) return {{field.name, "", type.element->kind, Target::Shape::List}};
  std::vector<Target> targets;
  if (type.element->kind != FieldKind::Record) return targets;
  for (const engine::FieldSchema& member : type.element->members) {
    if (IsNumber(member.type.kind))
      targets.push_back({field.name, member.name, member.type.kind, Target::Shape::Records});
  }
  return targets;
}

// The smallest and largest whole numbers of the kind, ±1e30, 0 and -1.
std::vector<double> ExtremesOf(FieldKind kind) {
  if (kind == FieldKind::Int)
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1e30, 1e30, 0, -1};
  const double highest = std::numeric_limits<float>::max();
  return {-highest, highest, -1e30, 1e30, 0, -1};
}

Json AsJson(double value, FieldKind kind) {
  if (kind == FieldKind::Int && std::abs(value) <= std::numeric_limits<int>::max() + 1.0) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

// Writes the value at the target on the component; the pointers of what it
// wrote. A list of records without entries has nothing to write.
std::vector<std::string> Write(Placed& placed, const Target& target, const Json& value) {
  Json& component = *placed.component;
  const std::string at = placed.pointer + "/" + target.field;
  switch (target.shape) {
    case Target::Shape::Plain: component[target.field] = value; return {at};
    case Target::Shape::List: component[target.field] = Json::array({value}); return {at + "/0"};
    case Target::Shape::Vector: {
      const std::size_t parts = component.contains(target.field) ? component[target.field].size() : 3;
      component[target.field] = Json::array();
      for (std::size_t i = 0; i < std::max<std::size_t>(parts, 2); ++i) component[target.field].push_back(value);
      return {at};
    }
    case Target::Shape::Records: {
      std::vector<std::string> written;
      if (!component.contains(target.field)) return written;
      Json& entries = component[target.field];
      for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i][target.member] = value;
        written.push_back(at + "/" + std::to_string(i) + "/" + target.member);
      }
      return written;
    }
  }
  return {};
}

bool Under(const std::string& pointer, const std::vector<std::string>& written) {
  return std::any_of(written.begin(), written.end(), [&](const std::string& field) {
    return pointer == field || (pointer.starts_with(field) && pointer[field.size()] == '/');
  });
}

std::string Errors(const std::vector<content::StageError>& errors) {
  std::string text;
  for (const auto& error : errors) text += "\n  " + error.pointer + ": " + error.message;
  return text.substr(0, 2000);
}

class FieldSweepTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Plays or refuses one case; `label` names it in failures.
  void Sweep(const Json& stage, const std::vector<std::string>& written, const std::string& label) {
    content::testing::StageFolder folder;
    const auto file = folder.Write("stage.json", stage.dump());
    const std::vector<content::StageError> errors = loader_.Check(file);
    if (!errors.empty()) {
      ++refused_;
      const bool named =
          std::any_of(errors.begin(), errors.end(), [&](const auto& error) { return Under(error.pointer, written); });
      const bool elsewhere =
          std::any_of(errors.begin(), errors.end(), [&](const auto& error) { return !Under(error.pointer, written); });
      EXPECT_TRUE(named && !elsewhere) << label << " is refused, but not at the field:" << Errors(errors);
      return;
    }
    ++played_;
    runner::RunSettings settings;
    settings.seconds = kPlaySeconds;
    settings.autoplay = true;
    settings.stagesFolder = folder.Path();
    runner::HeadlessRun run(std::move(settings));
    const std::size_t before = HeapInUse();
    ASSERT_TRUE(run.LoadStage("stage")) << label;
    const runner::RunSummary summary = run.Run();
    const std::size_t after = HeapInUse();
    for (const auto& [name, value] : summary.lastValues) {
      const bool counted =
          std::find(std::begin(kNeverNegative), std::end(kNeverNegative), name) != std::end(kNeverNegative);
      if (counted && value.is_number()) {
        EXPECT_GE(value.get<double>(), 0) << label << " leaves " << name << " at " << value;
      }
    }
    EXPECT_LT(after - std::min(after, before), kMostHeapGrowth) << label << " grows the heap by " << after - before;
  }

  engine::ComponentRegistry registry_ = [] {
    engine::ComponentRegistry registry;
    runner::RegisterStageComponents(registry);
    return registry;
  }();
  content::StageLoader loader_{registry_};
  int refused_ = 0;
  int played_ = 0;
};

std::vector<Target> TargetsOf(const engine::ComponentType& type) {
  std::vector<Target> targets;
  for (const engine::FieldDeclaration& field : type.Fields()) {
    for (const Target& target : TargetsOf(field.schema)) targets.push_back(target);
  }
  return targets;
}

TEST_P(FieldSweepTest, EveryNumberAtItsExtremesIsRefusedThereOrPlays) {
  const engine::RegisteredComponent* registered = registry_.Find(GetParam());
  ASSERT_NE(registered, nullptr);
  const std::vector<Target> targets = TargetsOf(*registered->type);
  for (Base& base : BasesBySize()) {
    if (ComponentsOf(base.stage, GetParam()).empty()) continue;
    for (const Target& target : targets) {
      for (double extreme : ExtremesOf(target.kind)) {
        Json stage = base.stage;
        std::vector<std::string> written;
        for (Placed& placed : ComponentsOf(stage, GetParam())) {
          for (std::string& pointer : Write(placed, target, AsJson(extreme, target.kind))) written.push_back(pointer);
        }
        // Writing what the stage holds already (its 0 as 0) tests nothing new.
        if (written.empty() || stage == base.stage) continue;
        const std::string label = GetParam() + "." + target.field + (target.member.empty() ? "" : "." + target.member) +
                                  " = " + AsJson(extreme, target.kind).dump() + " in " + base.file.filename().string();
        Sweep(stage, written, label);
      }
    }
    std::cout << GetParam() << ": " << refused_ << " refused, " << played_ << " played on "
              << base.file.filename().string() << "\n";
    return;
  }
  FAIL() << "no base stage holds a " << GetParam() << "; add one to kBaseStages";
}

// The types with a number a stage can set.
std::vector<std::string> SweptTypes() {
  engine::ComponentRegistry registry;
  runner::RegisterStageComponents(registry);
  std::vector<std::string> names;
  for (const engine::RegisteredComponent& registered : registry.All()) {
    if (!TargetsOf(*registered.type).empty()) names.push_back(registered.type->Name());
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(Registry, FieldSweepTest, ::testing::ValuesIn(SweptTypes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace game::testing
