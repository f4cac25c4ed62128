#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Ref.h"

namespace engine::testing {

inline constexpr float kFrameTime = 1.0f / 30.0f;

// A quiet engine that runs fixed frames.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { engine.GetLog().SetEchoToStandardError(false); }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrameTime);
  }
  Scene& GetScene() { return engine.GetScene(); }
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  // Declared before the engine: components write into it until the engine
  // has destroyed them.
  std::vector<std::string> journal;
  Engine engine;
};

// Writes every hook it receives into a shared journal as "name:Hook".
class Recorder : public ComponentOf<Recorder> {
 public:
  Recorder(std::vector<std::string>& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

  std::function<void(Recorder&)> onCreate;
  std::function<void(Recorder&)> onFrame;

 protected:
  void OnCreate() override {
    Note("Create");
    if (onCreate) onCreate(*this);
  }
  void OnSetUp() override { Note("SetUp"); }
  void OnActivate() override { Note("Activate"); }
  void OnDeactivate() override { Note("Deactivate"); }
  void OnFrame() override {
    Note("Frame");
    if (onFrame) onFrame(*this);
  }
  void OnLateFrame() override { Note("LateFrame"); }
  void OnDestroy() override { Note("Destroy"); }

 private:
  void Note(const char* hook) { journal_->push_back(name_ + ":" + hook); }
  std::vector<std::string>* journal_;
  std::string name_;
};

}  // namespace engine::testing
