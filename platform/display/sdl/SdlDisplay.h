#pragma once
// The desktop window: SDL2 with an OpenGL context. Each frame it takes the
// window's events into the game's input (InputMapping), draws the 3D view
// through the main camera and the 2D layer over it, shows the frame, vsynced,
// at most 60 a second, and queues the sources' sound (SdlAudio). The screen keeps the 640 by 960
// design aspect inside the window, or fills it when asked (ScreenLayout); the lines that
// post-render drawers record (Gizmos) are drawn over the 3D view; the editor's GUI pass is drawn
// over it with Dear ImGui (ImGuiGui); its size and the display's DPI go to the device facts, and to
// the screen-size listener.

#include <chrono>
#include <memory>
#include <string>

#include "platform/display/Display.h"
#include "platform/display/InputMapping.h"
#include "platform/display/ScreenLayout.h"
#include "platform/graphics/Texture.h"

struct SDL_Window;

namespace engine::display {

class Font;
class GlTextures;
class GlParticleDrawer;
class GlSceneRenderer;
class GlWidgetRenderer;
class ImGuiGui;
class SdlAudio;
struct SceneStats;

struct SdlDisplayOptions {
  int width = ScreenLayout::kDesignWidth;
  int height = ScreenLayout::kDesignHeight;
  std::string title = "Winged Runner";
  bool vsync = true;
  bool hidden = false;      // tests draw without showing the window
  bool sound = true;        // without a sound device the game runs silent
  bool fillWindow = false;  // the screen takes the whole window (see ScreenLayout)
  // No larger than the desktop's usable area (without its panels), frame included, and
  // placed inside it (see WindowPlacement): the game's tall window and the editor's wide
  // one on a small screen.
  bool fitDesktop = false;
  bool keepShape = false;  // when fitting, scale the whole window down (the game's)
};

class SdlDisplay final : public Display {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // The window, or null with the reason in `whyNot` (no display, no GL).
  static std::unique_ptr<SdlDisplay> Open(const SdlDisplayOptions& options, std::string* whyNot);
  ~SdlDisplay() override;

  std::string_view name() const override { return "window"; }
  bool PumpEvents() override;
  void Present() override;
  float FrameSeconds() override;

  // Draws the frame without showing it (Present draws and shows).
  void Render();
  // The screen's pixels as last drawn, row 0 at the bottom.
  Texture ReadFrame() const;
  // Handles a window event as if the window had reported it.
  void Feed(const WindowEvent& event);
  // Whether the screen fills the window (see ScreenLayout); a change re-lays the screen
  // and reports the new size.
  void SetFillsWindow(bool fills);

  const ScreenLayout& layout() const { return layout_; }
  const SceneStats& sceneStats() const;
  Font* font() const { return font_.get(); }

 private:
  SdlDisplay();
  void Resized();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  ScreenLayout layout_;
  InputMapping input_{layout_};
  std::unique_ptr<Font> font_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<GlSceneRenderer> scene_;
  std::unique_ptr<GlParticleDrawer> particles_;
  std::unique_ptr<GlWidgetRenderer> widgets_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<ImGuiGui> gui_;
  bool open_ = true;
  std::chrono::steady_clock::time_point lastFrame_;
  std::chrono::steady_clock::time_point lastPresent_;
  bool started_ = false;
};

}  // namespace engine::display
