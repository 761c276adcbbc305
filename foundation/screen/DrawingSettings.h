#pragma once
// The screens were laid out for 640 by 960 (portrait). DrawingSettings measures
// the real screen against that and publishes the ratios layouts multiply by.

#include <memory>

#include "platform/graphics/Texture.h"

// How a design-space rectangle is scaled to the screen.
enum class TWScaleType { Width = 0, Height = 1, Both = 2, NoScale = 3 };

struct TWRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const TWRect&) const = default;
};

class DrawingSettings {
 public:
  static constexpr float TargetWidth = 640.0f;
  static constexpr float TargetHeight = 960.0f;
  static constexpr float FadeTextureAlpha = 0.65f;
  static inline const TWScaleType ScaleType = TWScaleType::Height;

  // Measures the screen again: width / 640, height / 960 and the smaller of them.
  static void DetectDimensions();
  static float WidthMultiplier();
  static float HeightMultiplier();
  static float ScaleMultiplier();
  static bool IsSD() { return false; }

  // A rectangle of the design space on this screen (Width: both by the width
  // ratio; Height: both by the height ratio; Both: x and width by the width ratio,
  // y and height by the height ratio; otherwise unchanged).
  static TWRect Scale(const TWRect& design, TWScaleType type);

  // A 1 by 1 black texture with alpha 0.65, made on first use and kept.
  static std::shared_ptr<engine::Texture> FadeTexture();

  static void Reset();
};
