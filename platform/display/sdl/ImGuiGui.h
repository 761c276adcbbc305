#pragma once
// The GUI calls (platform/gui/Gui.h) drawn with Dear ImGui in the desktop window. The
// window runs one GUI pass per frame over the 3D view and the 2D layer when something
// draws in it (the editor), and hands SDL's events to ImGui as well as to the game.

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/gui/Gui.h"

namespace engine::display {

class ImGuiGui final : public gui::GuiBackend {
 public:
  ImGuiGui(SDL_Window* window, void* glContext);
  ~ImGuiGui() override;
  ImGuiGui(const ImGuiGui&) = delete;
  ImGuiGui& operator=(const ImGuiGui&) = delete;

  void ProcessEvent(const SDL_Event& event);
  // One GUI pass drawn over the frame; `originX`, `originY` place the game's screen in
  // the window.
  void Frame(int originX, int originY);

  bool Button(const gui::Rect* rect, const std::string& label, gui::GuiColor text) override;
  void Label(const gui::Rect* rect, const std::string& text, gui::GuiColor color) override;
  void Box(const gui::Rect& rect, const std::string& text) override;
  bool TextField(const std::string& id, std::string& text, float width) override;
  bool Toggle(const std::string& label, bool& value) override;
  float HorizontalScrollbar(const gui::Rect& rect, float value, float thumb, float low,
                            float high) override;
  void Space(float pixels) override;
  bool DropDown(const std::string& id, int& selected,
                const std::vector<std::string>& items) override;
  void BeginWindow(int id, const gui::Rect& rect, const std::string& title) override;
  gui::Rect EndWindow() override;
  void BeginArea(const gui::Rect& rect, bool boxed) override;
  void EndArea() override;
  void BeginScrollView(const std::string& id, float height) override;
  void ScrollToEnd() override;
  void EndScrollView() override;
  void BeginHorizontal() override;
  void EndHorizontal() override;
  bool LastItemActive() const override;
  bool LastItemClicked() const override;
  bool TextFieldFocused() const override;
  bool MouseOverGui() const override;

  // A labelled control of the last pass: its text, where it lies and where its
  // container shows it, in window pixels.
  struct DrawnControl {
    std::string window;  // the title of the window or area it is in
    std::string text;
    gui::Rect item;
    gui::Rect visible;
    // The text's own width, and the width the control gives it.
    float textWidth = 0.0f;
    float room = 0.0f;
    bool inScrollView = false;
  };
  const std::vector<DrawnControl>& DrawnControls() const { return drawn_; }
  // Whether the control shows its whole text: wide enough for it, and inside what its
  // container shows (across always; down too outside a scroll view, which scrolls).
  static bool IsWhole(const DrawnControl& control);

 private:
  // Lays the next control beside the last one inside a row.
  void NextItem();
  // A control placed by a rectangle: inside a window or area at that place, otherwise in
  // a frameless host window of its own. Returns whether a host was opened (EndPlaced).
  bool BeginPlaced(const gui::Rect& rect, bool background);
  void EndPlaced(bool host);
  // Notes the last item with its text; `room` 0 means "as wide as the item".
  void Note(const std::string& text, float room = 0.0f);

  SDL_Window* window_;
  float originX_ = 0.0f;
  float originY_ = 0.0f;
  int containers_ = 0;  // open windows and areas
  // Per open container: the height of its title bar, which window coordinates start below.
  std::vector<float> titleHeights_;
  int hosts_ = 0;  // frameless host windows made this pass
  std::vector<bool> rowFirst_;
  bool fieldActive_ = false;  // a text field of this pass has the keyboard
  bool wantText_ = false;
  bool mouseOver_ = false;
  std::vector<std::string> windowTitles_;
  int scrollViews_ = 0;
  std::vector<DrawnControl> drawn_;
};

}  // namespace engine::display
