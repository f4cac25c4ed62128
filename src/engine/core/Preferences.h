#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/PreferencesStorage.h"

namespace engine {

// Small player settings kept between runs. Set* only marks the store dirty;
// the frame loop calls Save() at the end of a dirty frame and at shutdown.
// Trouble with the storage is logged once and never stops the game: values
// live on in memory for the run, and nothing the player saved is lost.
class Preferences {
 public:
  // Loads at once. Text that cannot be read starts from defaults and is
  // never written over; corrupt text starts from defaults and is set aside
  // before the first save replaces it.
  explicit Preferences(PreferencesStorage& storage, Log* log = nullptr);

  // A key holding another type gives the fallback.
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string fallback = "") const;

  // Setting a key with another type replaces its value.
  void SetFloat(std::string_view key, float value);
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string value);

  // Only keys whose value the game can read; DeleteKey and DeleteAll also
  // remove saved entries of other types.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes now if anything changed. False when the storage refused or could
  // not be read; a refused write is retried only after a further change.
  bool Save();
  bool IsDirty() const { return dirty_; }

 private:
  using Value = std::variant<float, int, std::string>;
  // An entry the game has not changed is written back exactly as it was
  // read, whether or not the game understood it.
  struct Entry {
    std::optional<Value> value;  // nullopt: a type or range the game does not read
    std::string savedText;       // the value's JSON as read; empty once set
  };

  template <typename T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  void MarkChanged();
  void Load();
  void LoadEntries(const std::string& text);
  std::string Text() const;
  bool Store();
  void Warn(std::string_view text) const;

  PreferencesStorage& storage_;
  Log* log_;
  std::map<std::string, Entry, std::less<>> entries_;
  bool dirty_ = false;
  // The saved text exists but could not be read: writing would destroy it.
  bool unreadable_ = false;
  // Saved text that made no sense, kept until it is set aside.
  std::optional<std::string> corruptText_;
  // Counts changes so a refused write is not retried every frame.
  std::uint64_t revision_ = 0;
  std::uint64_t refusedRevision_ = 0;
  bool warnedRefusal_ = false;
};

}  // namespace engine
