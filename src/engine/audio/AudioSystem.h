#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;

class AudioSystem {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend) : engine_(engine), backend_(std::move(backend)) {}

  void Advance(float deltaTime);

 private:
  [[maybe_unused]] Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
