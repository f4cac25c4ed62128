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
  // never written reads as an empty one.
  virtual std::optional<std::string> Read() = 0;
  // False when the text could not be stored; the previous text stays.
  virtual bool Write(const std::string& text) = 0;
};

// Tests and headless runs: the text lives as long as this object.
class MemoryPreferencesStorage final : public PreferencesStorage {
 public:
  // Starts as an empty saved store, so a fresh in-memory run loads quietly.
  MemoryPreferencesStorage() = default;
  // nullopt stands for text that cannot be read.
  explicit MemoryPreferencesStorage(std::optional<std::string> text) : text_(std::move(text)) {}

  std::optional<std::string> Read() override { return text_; }
  bool Write(const std::string& text) override {
    if (failWrites_) {
      return false;
    }
    text_ = text;
    ++writeCount_;
    return true;
  }

  const std::optional<std::string>& Text() const { return text_; }
  int WriteCount() const { return writeCount_; }
  // Lets tests see how a full disk or read-only folder is handled.
  void SetFailWrites(bool fail) { failWrites_ = fail; }

 private:
  std::optional<std::string> text_ = "{}";
  int writeCount_ = 0;
  bool failWrites_ = false;
};

}  // namespace engine
