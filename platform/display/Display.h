#pragma once
// The seam between the game loop and what shows it. A back end feeds the input
// device and the device facts (screen size, DPI, focus) and presents frames;
// the game picks one and loops while it is open:
//
//   while (display.PumpEvents()) {   // false once the window was closed
//     engine.Step(display.FrameSeconds());
//     display.Present();
//   }
//
// The headless back end is what tests and machines without a screen run: it
// never closes by itself and draws nothing.

#include <functional>
#include <string_view>

namespace engine::display {

class Display {
 public:
  virtual ~Display() = default;

  virtual std::string_view name() const = 0;
  // Takes what happened since the last call into the game's input and device
  // facts; false when the display has closed and the game should stop.
  virtual bool PumpEvents() = 0;
  // Draws the frame of the loaded scenes and shows it.
  virtual void Present() = 0;
  // The real time of the frame about to be stepped, in seconds.
  virtual float FrameSeconds() = 0;

  // Called with the screen's size in pixels whenever it changes (and once when
  // the display opens), after the device facts have been updated.
  void SetScreenSizeListener(std::function<void(int, int)> listener) {
    listener_ = std::move(listener);
  }

 protected:
  void ScreenSizeChanged(int width, int height) const {
    if (listener_)
      listener_(width, height);
  }

 private:
  std::function<void(int, int)> listener_;
};

// Steps at a fixed 1/60 s and shows nothing.
class HeadlessDisplay final : public Display {
 public:
  std::string_view name() const override { return "headless"; }
  bool PumpEvents() override { return true; }
  void Present() override {}
  float FrameSeconds() override { return 1.0f / 60.0f; }
};

}  // namespace engine::display
