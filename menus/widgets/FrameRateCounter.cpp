/*
 * Counts frames until the sample time has built up, then divides by the time really elapsed: 31
 * frames in 0.52 seconds show as 60.
 */
#include "menus/widgets/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"

void FrameRateCounter::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  ++frames_;
  if (elapsed_ < kSampleSeconds)
    return;
  const int rate = static_cast<int>(std::lround(static_cast<float>(frames_) / elapsed_));
  if (engine::TextMesh2D* text = label.Get())
    text->SetText(std::to_string(rate) + " FPS");
  elapsed_ = 0.0f;
  frames_ = 0;
}
