#pragma once

#include <functional>
#include <utility>

namespace engine {

struct DisplaySettings {
  int targetFrameRate = -1;  // -1: the platform's default pace
  int vSyncCount = 1;
  bool screenNeverSleeps = false;
  bool runInBackground = false;
  // The drawable area in pixels; a portrait phone until the window says.
  int screenWidth = 1080;
  int screenHeight = 1920;
};

// Game code asks for display behaviour here; the window layer listens and
// applies what the platform can honour.
class Display {
 public:
  const DisplaySettings& Settings() const { return settings_; }

  void SetTargetFrameRate(int framesPerSecond) { Change(settings_.targetFrameRate, framesPerSecond); }
  void SetVSyncCount(int count) { Change(settings_.vSyncCount, count); }
  void SetScreenNeverSleeps(bool neverSleeps) { Change(settings_.screenNeverSleeps, neverSleeps); }
  void SetRunInBackground(bool runInBackground) { Change(settings_.runInBackground, runInBackground); }
  // Told by the window layer (or a test); cameras and the interface read it.
  void SetScreenSize(int width, int height) {
    Change(settings_.screenWidth, width);
    Change(settings_.screenHeight, height);
  }
  int ScreenWidth() const { return settings_.screenWidth; }
  int ScreenHeight() const { return settings_.screenHeight; }

  // Called after a setter actually changes a value.
  void SetOnChanged(std::function<void(const DisplaySettings&)> onChanged) { onChanged_ = std::move(onChanged); }

 private:
  template <typename T>
  void Change(T& field, T value) {
    if (field == value) {
      return;
    }
    field = value;
    if (onChanged_) {
      onChanged_(settings_);
    }
  }

  DisplaySettings settings_;
  std::function<void(const DisplaySettings&)> onChanged_;
};

}  // namespace engine
