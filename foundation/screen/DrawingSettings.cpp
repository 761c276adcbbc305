/*
 * Holds the ratios between the real screen and the design size, and scales rectangles by them.
 * DetectDimensions has to run before the ratios mean anything: until then, and again after Reset,
 * they are 1 and Scale changes nothing.
 */
#include "foundation/screen/DrawingSettings.h"

#include "platform/core/StaticState.h"
#include "platform/device/Device.h"

namespace {

struct Ratios {
  float width = 1.0f;
  float height = 1.0f;
  float scale = 1.0f;
  std::shared_ptr<engine::Texture> fade;
};

Ratios& State() {
  static Ratios ratios;
  return ratios;
}

const bool kRegistered = engine::StaticState::Register(&DrawingSettings::Reset);

}  // namespace

void DrawingSettings::DetectDimensions() {
  Ratios& r = State();
  r.width = static_cast<float>(engine::Device::ScreenWidth()) / TargetWidth;
  r.height = static_cast<float>(engine::Device::ScreenHeight()) / TargetHeight;
  // A 1280 by 1440 screen gives ratios 2 and 1.5, so scale is 1.5, the largest factor at which the
  // whole design still fits.
  r.scale = r.width < r.height ? r.width : r.height;
}

float DrawingSettings::WidthMultiplier() {
  return State().width;
}

float DrawingSettings::HeightMultiplier() {
  return State().height;
}

float DrawingSettings::ScaleMultiplier() {
  return State().scale;
}

TWRect DrawingSettings::Scale(const TWRect& design, TWScaleType type) {
  const Ratios& r = State();
  switch (type) {
    case TWScaleType::Width:
      return {design.x * r.width, design.y * r.width, design.width * r.width,
              design.height * r.width};
    case TWScaleType::Height:
      return {design.x * r.height, design.y * r.height, design.width * r.height,
              design.height * r.height};
    case TWScaleType::Both:
      // Two different ratios can change the shape: with 2 and 1.5, a 100 by 100 square becomes 200
      // by 150.
      return {design.x * r.width, design.y * r.height, design.width * r.width,
              design.height * r.height};
    case TWScaleType::NoScale:
      break;
  }
  return design;
}

std::shared_ptr<engine::Texture> DrawingSettings::FadeTexture() {
  Ratios& r = State();
  if (!r.fade) {
    r.fade = std::make_shared<engine::Texture>(1, 1);
    r.fade->SetPixel(0, 0, engine::Color{0, 0, 0, FadeTextureAlpha});
    r.fade->Apply();
  }
  return r.fade;
}

void DrawingSettings::Reset() {
  // Drops this class's reference to the fade texture too; holders of the old pointer keep theirs,
  // and the next FadeTexture call makes a new one.
  State() = Ratios{};
}
