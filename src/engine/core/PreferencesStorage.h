#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Where the preferences text lives between runs.
class PreferencesStorage {
 public:
  virtual ~PreferencesStorage() = default;
  // nullopt when stored text exists but cannot be read; a store that was
  // never written reads as an empty one. Preferences never writes to a
  // store it could not read, so whatever is there survives the run.
  virtual std::optional<std::string> Read() = 0;
  // False when the text could not be stored; the previous text stays.
  virtual bool Write(const std::string& text) = 0;
  // Keeps text that was read but made no sense where Write does not
  // replace it, so the player can still recover it. False when it could
  // not be kept; Preferences then leaves the store alone.
  virtual bool SetAside(const std::string& text) = 0;

  // For warnings: where the text lives, and why the last call that failed
  // did.
  virtual std::string Location() const = 0;
  virtual std::string LastFailure() const = 0;
};

// Tests and headless runs: the text lives as long as this object.
class MemoryPreferencesStorage final : public PreferencesStorage {
 public:
  // Starts as an empty saved store, so a fresh in-memory run loads quietly.
  MemoryPreferencesStorage() = default;
  // nullopt stands for text that cannot be read.
  explicit MemoryPreferencesStorage(std::optional<std::string> text) : text_(std::move(text)) {}

  std::optional<std::string> Read() override {
    if (!text_) lastFailure_ = "the text cannot be read";
    return text_;
  }
  bool Write(const std::string& text) override {
    if (!Store(text_, text)) {
      return false;
    }
    ++writeCount_;
    return true;
  }
  bool SetAside(const std::string& text) override { return Store(setAside_, text); }
  std::string Location() const override { return "preferences in memory"; }
  std::string LastFailure() const override { return lastFailure_; }

  const std::optional<std::string>& Text() const { return text_; }
  const std::optional<std::string>& SetAsideText() const { return setAside_; }
  int WriteCount() const { return writeCount_; }
  // Lets tests see how a full disk or read-only folder is handled.
  void SetFailWrites(bool fail) { failWrites_ = fail; }

 private:
  bool Store(std::optional<std::string>& slot, const std::string& text) {
    if (failWrites_) {
      lastFailure_ = "writes are refused";
      return false;
    }
    slot = text;
    return true;
  }

  std::optional<std::string> text_ = "{}";
  std::optional<std::string> setAside_;
  std::string lastFailure_;
  int writeCount_ = 0;
  bool failWrites_ = false;
};

}  // namespace engine
