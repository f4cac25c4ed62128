#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "content/StageLoader.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BoundCall.h"
#include "engine/ui/TextLabel.h"

namespace content::testing {

enum class Flavour { Sweet = 0, Sour = 2 };
inline constexpr engine::Enumerator kFlavours[] = {{"Sweet", 0}, {"Sour", 2}};
inline std::span<const engine::Enumerator> EnumeratorsOf(Flavour) { return kFlavours; }

struct Pool {
  std::string tag;
  engine::Ref<engine::SceneObject> piece;
  int size = 3;
  static void DescribeRecord(engine::RecordTypeBuilder<Pool>& record) {
    record.Field("tag", &Pool::tag).Field("piece", &Pool::piece).Field("size", &Pool::size).AtLeast(0);
  }
};

// A component with one field of each kind content reads, and operations of
// each parameter kind for calls to name.
class Tally : public engine::ComponentOf<Tally> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Tally>& type) {
    type.Name("Tally")
        .Field("label", &Tally::label)
        .Required()
        .Field("speed", &Tally::speed)
        .Range(0, 10)
        .Field("count", &Tally::count)
        .Field("flavour", &Tally::flavour)
        .Field("tint", &Tally::tint)
        .Field("offset", &Tally::offset)
        .Field("turn", &Tally::turn)
        .Field("mask", &Tally::mask)
        .Field("target", &Tally::target)
        .Field("pools", &Tally::pools)
        .UniqueBy("tag")
        .Field("onDone", &Tally::onDone)
        .Field("mesh", &Tally::mesh)
        .Field("note", &Tally::note)
        .Field("done", &Tally::done)
        .State("gold", &Tally::gold)
        .Operation("Grow", &Tally::Grow)
        .Operation("Reset", &Tally::Reset)
        .Operation("Rename", &Tally::Rename)
        .Operation("Scale", &Tally::Scale);
  }
  engine::Ref<engine::TextLabel> label;
  float speed = 2;
  int count = 1;
  Flavour flavour = Flavour::Sour;
  engine::Color tint;
  engine::Vector2 offset;
  engine::Quaternion turn = engine::Quaternion::Identity();
  std::uint32_t mask = 0;
  engine::Ref<engine::SceneObject> target;
  std::vector<Pool> pools;
  std::vector<engine::BoundCall> onDone;
  std::shared_ptr<const engine::Mesh> mesh;
  std::string note;
  bool done = false;
  int gold = 0;

  void Grow(int by) { gold += by; }
  void Reset() { gold = 0; }
  void Rename(std::string text) { note = std::move(text); }
  void Scale(float factor) { speed *= factor; }
};

// A component whose list of shelves must not be empty.
class Shelf : public engine::ComponentOf<Shelf> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Shelf>& type) {
    type.Name("Shelf").Field("items", &Shelf::items).Required();
  }
  std::vector<engine::Ref<engine::SceneObject>> items;
};

// Its amount is kept within its limit when written, so the two must be
// written limit first, though "amount" sorts before "limit".
class Gauge : public engine::ComponentOf<Gauge> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Gauge>& type) {
    type.Name("Gauge")
        .Property("limit", &Gauge::Limit, &Gauge::SetLimit)
        .Property("amount", &Gauge::Amount, &Gauge::SetAmount);
  }
  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit; }
  int Amount() const { return amount_; }
  void SetAmount(int amount) { amount_ = amount < limit_ ? amount : limit_; }

 private:
  int limit_ = 1;
  int amount_ = 0;
};

inline engine::ComponentRegistry MakeTestRegistry() {
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  registry.Add<Tally>();
  registry.Add<Shelf>();
  registry.Add<Gauge>();
  return registry;
}

// Stage files written into a fresh folder of their own, removed afterwards.
class StageFolder {
 public:
  StageFolder();
  ~StageFolder();
  StageFolder(const StageFolder&) = delete;
  StageFolder& operator=(const StageFolder&) = delete;

  std::filesystem::path Write(const std::string& name, const std::string& text) const;
  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// `objects` (a JSON list) as a whole stage file's text.
std::string StageWith(const std::string& objects, const std::string& more = "");

// A stage's text and a problem it must be refused for: at `pointer` ("*"
// for anywhere), with a message holding `message`.
struct RefusedStage {
  const char* what;
  std::string text;
  std::string pointer;
  std::string message;
};

// Checks the text as a stage file with the test registry.
std::vector<StageError> CheckStageText(const std::string& text);
::testing::AssertionResult Reports(const std::vector<StageError>& errors, const RefusedStage& expected);

// The source tree's folder of this test file, for fixtures and docs.
std::filesystem::path SourceRoot();

}  // namespace content::testing
