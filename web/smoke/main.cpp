#include <cstdio>

#include "engine/Engine.h"

// Runs a few engine frames with one routine in them: enough to show the
// frame loop, the scene and coroutines survive the browser toolchain.
namespace {

constexpr int kFrames = 3;
constexpr float kFrameTime = 1.0f / 60.0f;

class FrameCounter : public engine::ComponentOf<FrameCounter> {
 public:
  int FramesSeen() const { return framesSeen_; }

 protected:
  void OnSetUp() override { StartRoutine(CountFrames()); }

 private:
  engine::Routine CountFrames() {
    while (true) {
      ++framesSeen_;
      co_await engine::NextFrame();
    }
  }

  int framesSeen_ = 0;
};

}  // namespace

int main() {
  engine::Engine engine;
  const FrameCounter& counter = engine.GetScene().CreateObject("counter").AddComponent<FrameCounter>();
  for (int frame = 0; frame < kFrames; ++frame) {
    engine.RunFrame(kFrameTime);
  }

  const engine::GameTime& time = engine.GetTime();
  const bool ok = counter.FramesSeen() == kFrames && time.FrameCount() == kFrames;
  std::printf("web smoke: %s, %d routine steps in %d frames, %.4f s of game time\n", ok ? "ok" : "FAILED",
              counter.FramesSeen(), static_cast<int>(time.FrameCount()), time.Now());
  return ok ? 0 : 1;
}
