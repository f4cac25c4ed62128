#pragma once

namespace engine {

// Where sound goes: a device on the desktop and in the browser, a recorder
// in headless runs and tests.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
};

}  // namespace engine
