// Saved settings texts into the preferences reader, then a save: what was
// read must come back the same from what was written, and corrupt text must
// be set aside whole, never lost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/PreferencesStorage.h"
#include "engine/core/PreferencesText.h"

namespace {

// Where no game key can be: tells "missing" from any value read.
constexpr float kNoFloat = -0.0f;
constexpr int kNoInt = -7919;
constexpr const char* kNoString = "\x01missing";
constexpr const char* kAddedKey = "\x01fuzz";

// The members of text the reader takes for an object; nothing for text it
// must take for corrupt.
std::optional<engine::SavedObject> ObjectIn(const std::string& text) {
  try {
    engine::SavedObject saved = engine::SplitSavedObject(text);
    if (saved.problem.empty()) return saved;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameValues(const engine::Preferences& before, const engine::Preferences& after,
                      const engine::SavedObject& keys) {
  for (const engine::SavedEntry& entry : keys.entries) {
    const std::string& key = entry.key;
    if (before.HasKey(key) != after.HasKey(key)) std::abort();
    if (!SameFloat(before.GetFloat(key, kNoFloat), after.GetFloat(key, kNoFloat))) std::abort();
    if (before.GetInt(key, kNoInt) != after.GetInt(key, kNoInt)) std::abort();
    if (before.GetString(key, kNoString) != after.GetString(key, kNoString)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Log log;
  engine::MemoryPreferencesStorage storage(text);
  engine::Preferences read(storage, &log);
  read.SetInt(kAddedKey, 1);
  if (!read.Save()) std::abort();

  const std::optional<engine::SavedObject> keys = ObjectIn(text);
  if (!keys && storage.SetAsideText() != text) std::abort();
  if (!ObjectIn(storage.Text().value())) std::abort();

  engine::MemoryPreferencesStorage again(storage.Text());
  const engine::Preferences reread(again, &log);
  if (reread.GetInt(kAddedKey, kNoInt) != 1) std::abort();
  if (keys) ExpectSameValues(read, reread, *keys);
  return 0;
}
