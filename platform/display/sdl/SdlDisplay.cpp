/*
 * Owns the desktop window, its OpenGL context and what draws or plays through them, and runs the
 * per-frame cycle. Open builds these in dependency order and undoes the SDL steps already taken
 * when a later one fails. PumpEvents turns SDL's events into input, resizes or a close, and
 * Present renders, swaps, feeds the sound and holds the frame rate. The layout's viewport is
 * shared by all of it: Resized recomputes it, and Render and ReadFrame work inside it.
 */
#include "platform/display/sdl/SdlDisplay.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "platform/core/Console.h"
#include "platform/device/Device.h"
#include "platform/display/WidgetLayer.h"
#include "platform/display/sdl/Font.h"
#include "platform/display/sdl/GlParticleDrawer.h"
#include "platform/display/sdl/GlSceneRenderer.h"
#include "platform/display/sdl/GlSky.h"
#include "platform/display/sdl/GlTextures.h"
#include "platform/display/sdl/GlWidgetRenderer.h"
#include "platform/display/sdl/ImGuiGui.h"
#include "platform/display/sdl/SdlAudio.h"
#include "platform/display/sdl/SdlEvents.h"
#include "platform/display/sdl/WindowPlacement.h"
#include "platform/gui/Gui.h"
#include "platform/render/Camera.h"
#include "platform/render/Gizmos.h"
#include "platform/render/RenderSettings.h"

namespace engine::display {

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Sky when no camera is there to say.
constexpr Color kNoCameraSky{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

SdlDisplay::SdlDisplay() = default;

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const SdlDisplayOptions& options,
                                             std::string* whyNot) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<SdlDisplay> {
    if (whyNot != nullptr)
      *whyNot = reason;
    return nullptr;
  };
  // SDL would otherwise fall back to drawing off screen, a window nobody sees.
  const bool chosen = HasEnv("SDL_VIDEODRIVER");
  if (!chosen && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
    return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("no display (") + SDL_GetError() + ")");
  const std::string driver = SDL_GetCurrentVideoDriver();
  // A driver named in SDL_VIDEODRIVER is taken as it is, offscreen ones included; only one SDL
  // picked by itself is turned down.
  if (!chosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display (only SDL's " + driver + " driver)");
  }
  // SDL reads these attributes when it creates the window, so they have to be set before that.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  WindowRect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  SDL_Rect bounds{};
  const bool fit = options.fitDesktop && SDL_GetDisplayUsableBounds(0, &bounds) == 0;
  const WindowRect usable{bounds.x, bounds.y, bounds.w, bounds.h};
  // A first fit without a frame, whose size is not known yet; the second fit below corrects it.
  if (fit)
    place = FitDesktop(usable, options.width, options.height, {}, options.keepShape);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (window == nullptr) {
    // Copied before the clean-up, since later SDL calls may replace the error text.
    std::string reason = std::string("no window (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(reason);
  }
  // The frame is known once the window is there (where a window manager draws one).
  WindowFrame frame;
  if (fit &&
      SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0) {
    const WindowRect framed =
        FitDesktop(usable, options.width, options.height, frame, options.keepShape);
    // The size is touched only when the frame changed it, but the position is set either way,
    // because the frame can shift a window whose size stays.
    if (framed.w != place.w || framed.h != place.h)
      SDL_SetWindowSize(window, framed.w, framed.h);
    SDL_SetWindowPosition(window, framed.x, framed.y);
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    std::string reason = std::string("no OpenGL (") + SDL_GetError() + ")";
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(reason);
  }
  std::unique_ptr<SdlDisplay> display(new SdlDisplay());
  display->window_ = window;
  display->context_ = context;
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
    Console::Log("No vsync here; frames are paced by the clock");
  display->font_ = Font::Load(Font::DefaultPath());
  // The context made above is current from here on, which the GL objects need. The scene and
  // widget renderers hold on to the textures, and the widgets to the font, so those are made
  // first.
  display->textures_ = std::make_unique<GlTextures>();
  display->scene_ = std::make_unique<GlSceneRenderer>(*display->textures_);
  display->particles_ = std::make_unique<GlParticleDrawer>();
  display->widgets_ = std::make_unique<GlWidgetRenderer>(*display->textures_, display->font_.get());
  // Missing sound is logged and leaves `audio_` null, which Present checks; it does not fail the
  // window.
  if (options.sound) {
    std::string noSound;
    display->audio_ = SdlAudio::Open(&noSound);
    if (!display->audio_)
      Console::Log("No sound: " + noSound);
  }
  display->gui_ = std::make_unique<ImGuiGui>(window, context);
  display->layout_.SetFillsWindow(options.fillWindow);
  display->Resized();
  return display;
}

// The members are reset by hand because their own destruction would come after this body, when
// context and window are already gone. Users go before what they use: the renderers before the
// textures.
SdlDisplay::~SdlDisplay() {
  audio_.reset();
  gui_.reset();
  // The GL objects go while their context is still there.
  widgets_.reset();
  particles_.reset();
  scene_.reset();
  textures_.reset();
  if (context_ != nullptr)
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr)
    SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measures in drawable pixels, which can outnumber window units on a high-density display. The
// listener is told last, so it finds the new screen size and DPI already in Device. A DPI that
// can't be read leaves the earlier one in place.
void SdlDisplay::Resized() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  layout_.Resize(w, h);
  const ScreenViewport& vp = layout_.viewport();
  Device::SetScreenSize(vp.width, vp.height);
  float dpi = 0.0f;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (index >= 0 && SDL_GetDisplayDPI(index, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
    Device::SetDpi(dpi);
  ScreenSizeChanged(vp.width, vp.height);
}

void SdlDisplay::SetFillsWindow(bool fills) {
  if (layout_.fillsWindow() == fills)
    return;
  layout_.SetFillsWindow(fills);
  Resized();
}

// A resize event's own width and height are not used: Resized asks the window, so a fed event
// can't give it a size it doesn't have.
void SdlDisplay::Feed(const WindowEvent& event) {
  if (event.kind == WindowEventKind::Closed)
    open_ = false;
  else if (event.kind == WindowEventKind::Resized)
    Resized();
  else
    input_.Handle(event);
}

bool SdlDisplay::PumpEvents() {
  input_.Tick();
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // SDL reports the mouse in window units while the layout works in drawable pixels. A window 640
  // wide with a drawable 1280 wide gives 2, so x 100 becomes 200; a window of no size falls back
  // to 1.
  const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    // The GUI gets the event first and in SDL's own form, including kinds that FromSdl drops.
    gui_->ProcessEvent(e);
    if (std::optional<WindowEvent> event = FromSdl(e, sx, sy))
      Feed(*event);
  }
  // A close only clears the flag, so the events queued behind it are still handled in this call.
  return open_;
}

// Time since the previous call. The first call has nothing to measure from and gives one nominal
// frame, 1/60 s.
float SdlDisplay::FrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  float seconds = kFrameSeconds;
  if (started_)
    seconds = std::chrono::duration<float>(now - lastFrame_).count();
  started_ = true;
  lastFrame_ = now;
  // The engine caps long frames itself; a zero frame would stall nothing but
  // is no frame at all.
  return seconds > 0.0f ? seconds : kFrameSeconds;
}

void SdlDisplay::Render() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  const ScreenViewport& vp = layout_.viewport();
  // The bars beside the screen.
  glDisable(GL_SCISSOR_TEST);
  // glClear heeds the scissor but not the viewport, so the scissor is off here to reach the whole
  // window and on below to keep the sky colour off the bars.
  glViewport(0, 0, layout_.windowWidth(), layout_.windowHeight());
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glViewport(vp.x, vp.y, vp.width, vp.height);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  glEnable(GL_SCISSOR_TEST);
  const Camera* camera = Camera::main();
  const Color sky = camera != nullptr ? camera->backgroundColor : kNoCameraSky;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera != nullptr && RenderSettings::skybox != nullptr)
    DrawSky(*camera, *RenderSettings::skybox, *textures_);
  if (camera != nullptr) {
    scene_->Draw(*camera, vp.width, vp.height);
    particles_->Draw(*camera);
    // The drawers run before Lines() is read, so that this frame's lines are the ones drawn.
    Gizmos::DrawPostRender();
    scene_->DrawLines(*camera, vp.width, vp.height, Gizmos::Lines());
  }
  widgets_->Draw(WidgetLayer::Collect(vp.width, vp.height), vp.x, vp.y, vp.width, vp.height);
  glDisable(GL_SCISSOR_TEST);
  // GL counts y from the bottom and the GUI from the top: in a window 1000 high, a screen 960 high
  // at y 30 starts 10 below the top edge.
  if (gui::HasDrawers())
    gui_->Frame(vp.x, layout_.windowHeight() - vp.y - vp.height);
  textures_->Sweep();
}

void SdlDisplay::Present() {
  Render();
  SDL_GL_SwapWindow(window_);
  if (audio_)
    audio_->Pump();
  // Without working vsync (a software GL, a compositor that ignores it) the
  // clock holds the frame rate at 60.
  const auto now = std::chrono::steady_clock::now();
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<float>(kFrameSeconds));
  // If the last frame went out 10 ms ago, this sleeps about 6.7 ms. The zero time point means
  // nothing was presented yet, so the first frame doesn't wait.
  if (lastPresent_.time_since_epoch().count() != 0 && now - lastPresent_ < frame)
    std::this_thread::sleep_for(frame - (now - lastPresent_));
  // Read again after the sleep, so the next interval starts when this frame is really done.
  lastPresent_ = std::chrono::steady_clock::now();
}

// Reads the back buffer, whose contents are undefined after a swap: call it after Render and
// before Present. The viewport offset leaves the bars out.
Texture SdlDisplay::ReadFrame() const {
  const ScreenViewport& vp = layout_.viewport();
  Texture frame(vp.width, vp.height);
  std::vector<Color32> pixels(static_cast<std::size_t>(vp.width) *
                              static_cast<std::size_t>(vp.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  frame.SetPixels32(pixels);
  return frame;
}

const SceneStats& SdlDisplay::sceneStats() const {
  return scene_->stats();
}

}  // namespace engine::display
