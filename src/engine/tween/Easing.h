#pragma once

namespace engine {

// Shapes of progress over time. Every curve maps 0 to 0 and 1 to 1 exactly;
// the back curves leave [0, 1] on the way (overshoot 1.70158).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
};

// What a tween eases by when it is given nothing else (shakes excepted: they
// stay linear so their waypoints keep even spacing).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace engine
