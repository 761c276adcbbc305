#pragma once
// The headless GUI back end: keeps every call of a pass (kind, text, the window it was in,
// its rectangle) and answers with what a test queued: a click on a control by its text,
// typing into a text field by its id, a focused field. Queued input lasts one pass.

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Gui.h"

namespace engine::gui {

struct GuiRecord {
  std::string kind;    // "button", "label", "box", "text", "toggle", "scrollbar", "window",
                       // "dropdown"
  std::string text;    // label, title, the text field's text or the item shown
  std::string id;      // a text field's or a drop-down's id
  std::string window;  // title of the window it was drawn in; empty outside windows
  Rect rect;
  GuiColor color;
};

class RecordingGui final : public GuiBackend {
 public:
  // The recorder every process starts with.
  static RecordingGui& Shared();

  // Input for the next pass. An empty window matches a control anywhere.
  void Click(const std::string& text, const std::string& window = {});
  void Type(const std::string& id, const std::string& text, const std::string& window = {});
  // Chooses the item of that text in the drop-down of that id.
  void Choose(const std::string& id, const std::string& item, const std::string& window = {});
  void SetScrollbar(float value) { scrollbar_ = value; }
  void FocusTextField(bool focused) { focused_ = focused; }
  void SetMouseOverGui(bool over) { mouseOver_ = over; }

  // The calls of the last pass that ran.
  const std::vector<GuiRecord>& records() const { return last_; }
  // The first record of the last pass with this text (in that window, when given).
  std::optional<GuiRecord> Find(const std::string& text, const std::string& window = {}) const;
  // Queued input that no control of the last pass took.
  int missed() const { return missed_; }

  void BeginPass();
  void EndPass();
  void Reset();

  bool Button(const Rect* rect, const std::string& label, GuiColor text) override;
  void Label(const Rect* rect, const std::string& text, GuiColor color) override;
  void Box(const Rect& rect, const std::string& text) override;
  bool TextField(const std::string& id, std::string& text, float width) override;
  bool Toggle(const std::string& label, bool& value) override;
  float HorizontalScrollbar(const Rect& rect, float value, float thumb, float low,
                            float high) override;
  void Space(float) override {}
  bool DropDown(const std::string& id, int& selected,
                const std::vector<std::string>& items) override;
  void BeginWindow(int id, const Rect& rect, const std::string& title) override;
  Rect EndWindow() override;
  void BeginArea(const Rect&, bool) override {}
  void EndArea() override {}
  void BeginScrollView(const std::string&, float) override {}
  void EndScrollView() override {}
  void BeginHorizontal() override {}
  void EndHorizontal() override {}
  // Typing queued by a test is typed and the field left in one pass.
  bool LastItemActive() const override { return false; }
  bool LastItemClicked() const override { return lastClicked_; }
  bool TextFieldFocused() const override { return focused_; }
  bool MouseOverGui() const override { return mouseOver_; }

 private:
  struct Pending {
    std::string target;
    std::string window;
    std::string text;
    bool used = false;
  };
  // Takes the queued input for this control, if any.
  Pending* Take(std::vector<Pending>& queue, const std::string& target);
  void Record(const std::string& kind, const std::string& text, const Rect* rect,
              GuiColor color = kWhite, const std::string& id = {});

  std::vector<Pending> clicks_, typing_, choices_;
  std::optional<float> scrollbar_;
  std::vector<GuiRecord> current_, last_;
  std::vector<std::string> windows_;
  std::vector<Rect> windowRects_;
  bool lastClicked_ = false;
  bool focused_ = false;
  bool mouseOver_ = false;
  int missed_ = 0;
};

}  // namespace engine::gui
