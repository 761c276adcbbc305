#pragma once
// The editor's immediate-mode GUI: the calls its panels and windows make in each GUI pass
// (buttons, labels, boxes, text fields, toggles, scroll bars, windows, scroll views and
// rows), handed to the back end in use. Headless that is RecordingGui, which keeps every
// call and answers with the clicks and typing a test queued; the desktop window draws the
// same calls with Dear ImGui. Rectangles are in screen pixels from the top left; inside a
// window they are relative to the window.

#include <functional>
#include <string>
#include <vector>

namespace engine::gui {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool Contains(float px, float py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

struct GuiColor {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

inline constexpr GuiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr GuiColor kYellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr GuiColor kRed{1.0f, 0.0f, 0.0f, 1.0f};

class GuiBackend {
 public:
  virtual ~GuiBackend() = default;

  // A control at `rect`, or laid out after the one before when `rect` is null.
  virtual bool Button(const Rect* rect, const std::string& label, GuiColor text = kWhite) = 0;
  virtual void Label(const Rect* rect, const std::string& text, GuiColor color = kWhite) = 0;
  virtual void Box(const Rect& rect, const std::string& text) = 0;
  // True when this pass edited the text (which then holds the edit).
  virtual bool TextField(const std::string& id, std::string& text, float width) = 0;
  // True when this pass flipped the value.
  virtual bool Toggle(const std::string& label, bool& value) = 0;
  // The bar's value after this pass, within [low, high - thumb].
  virtual float HorizontalScrollbar(const Rect& rect, float value, float thumb, float low,
                                    float high) = 0;
  // A gap along the layout: across inside a row, down otherwise.
  virtual void Space(float pixels) = 0;

  // A draggable window; EndWindow gives its rectangle after this pass's dragging.
  virtual void BeginWindow(int id, const Rect& rect, const std::string& title) = 0;
  virtual Rect EndWindow() = 0;
  // A fixed panel whose controls are laid out top to bottom.
  virtual void BeginArea(const Rect& rect, bool boxed) = 0;
  virtual void EndArea() = 0;
  virtual void BeginScrollView(const std::string& id, float height) = 0;
  // The open scroll view shows the end of what was drawn in it so far, this pass.
  virtual void ScrollToEnd() {}
  virtual void EndScrollView() = 0;
  virtual void BeginHorizontal() = 0;
  virtual void EndHorizontal() = 0;

  // A drop-down list showing items[selected]; true when this pass chose another item,
  // which `selected` then holds.
  virtual bool DropDown(const std::string& id, int& selected,
                        const std::vector<std::string>& items) = 0;

  // The last control has the keyboard (a text field being typed into).
  virtual bool LastItemActive() const = 0;
  // The last control was pressed with a mouse button this pass.
  virtual bool LastItemClicked() const = 0;
  // A text field has the keyboard (the editor's keys stay quiet then).
  virtual bool TextFieldFocused() const = 0;
  // The mouse lies over something the GUI drew in its last pass.
  virtual bool MouseOverGui() const = 0;
};

// The back end the GUI calls go to: the recorder unless a window installed its own.
GuiBackend& Current();
// Installs a back end (null: back to the recorder); the caller keeps it alive.
void Use(GuiBackend* backend);

// The drawers of the GUI pass: each runs once per pass, in the order added.
int AddDrawer(std::function<void()> drawer);
void RemoveDrawer(int token);
bool HasDrawers();
// Runs every drawer against the current back end. A drawer that throws ends only its own
// part of the pass; the fault is logged.
void RunPass();

}  // namespace engine::gui
