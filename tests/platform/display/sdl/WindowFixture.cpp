/*
 * Runs window tests against an Xvfb server held in a static pointer, shared by the tests of a
 * suite, while each test opens its own window. Helpers render and read back a frame, save it as a
 * PNG, and compare a pixel with a colour, either under varying light or nearly exactly.
 */
#include "tests/platform/display/sdl/WindowFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/display/sdl/GlSceneRenderer.h"

namespace engine::testing {

XvfbServer* WindowFixture::server_ = nullptr;

void WindowFixture::SetUpTestSuite() {
  server_ = new XvfbServer();
}

void WindowFixture::StartServer(const std::string& screen) {
  server_ = new XvfbServer(screen);
}

void WindowFixture::TearDownTestSuite() {
  delete server_;
  // Cleared so that SetUp's null check holds if a later suite starts no server.
  server_ = nullptr;
}

void WindowFixture::SetUp() {
  EngineFixture::SetUp();
  // The skip returns before a window is opened; TearDown still runs, and resetting an empty
  // window_ does nothing.
  if (server_ == nullptr || !server_->running())
    GTEST_SKIP() << "No X server for the window tests: "
                 << (server_ != nullptr ? server_->problem() : "none started");
  std::string whyNot;
  window_ = display::SdlDisplay::Open(WindowOptions(), &whyNot);
  ASSERT_NE(window_, nullptr) << "The window did not open under Xvfb: " << whyNot;
}

void WindowFixture::TearDown() {
  // The window goes before the engine state, the reverse of SetUp.
  window_.reset();
  EngineFixture::TearDown();
}

Texture WindowFixture::Frame() {
  window_->PumpEvents();
  window_->Render();
  return window_->ReadFrame();
}

void WindowFixture::Save(const Texture& frame, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  const std::vector<std::uint8_t> png = frame.EncodeToPNG();
  std::ofstream out(folder / (name + ".png"), std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed assertion returns from Save only; the calling test is marked failed but carries on.
  ASSERT_TRUE(out.good()) << "could not write the screenshot " << name;
}

namespace {

std::string Describe(Color32 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace

::testing::AssertionResult IsLit(Color32 pixel, Color material) {
  const float p[3] = {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f};
  const float m[3] = {material.r, material.g, material.b};
  const float mm = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
  // The least-squares brightness: the k that brings k * m closest to the pixel. For a 0.35 grey
  // and a pixel of 71 in each channel, 0.278 / 0.35 gives about 0.8. A black material takes 0 to
  // avoid dividing by zero.
  const float k = mm > 0.0f ? (p[0] * m[0] + p[1] * m[1] + p[2] * m[2]) / mm : 0.0f;
  float off = 0.0f;
  for (int i = 0; i < 3; ++i)
    off = std::max(off, std::fabs(p[i] - k * m[i]));
  // Each channel may stray by about 10 levels of 255, and the brightness must lie between ambient
  // and full light, with 0.03 to spare.
  if (off < 0.04f && k > display::GlSceneRenderer::kAmbient - 0.03f && k < 1.03f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel " << Describe(pixel) << " is not the colour (" << m[0] << ", " << m[1] << ", "
         << m[2] << ") under the light (brightness " << k << ", off by " << off << ")";
}

::testing::AssertionResult IsExactly(Color32 pixel, Color expected) {
  const Color32 e = ToColor32(expected);
  // Two levels absorb rounding, as 0.5 may land on 127 or 128; alpha is not compared.
  const int off =
      std::max({std::abs(pixel.r - e.r), std::abs(pixel.g - e.g), std::abs(pixel.b - e.b)});
  if (off <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << Describe(pixel) << " is not " << Describe(e);
}

}  // namespace engine::testing
