/*
 * Plays a GUI without drawing it: controls are recorded and answered from input queued beforehand.
 * Click, Type and Choose fill the queues; as controls run, they take matching entries and add
 * records to current_. EndPass moves the records to last_, where Find looks, counts the entries
 * that no control took and empties the queues. Input must therefore be queued before its control
 * runs, and Find shows a pass only once it has ended.
 */
#include "platform/gui/RecordingGui.h"

#include <algorithm>

namespace engine::gui {

namespace {

// What a control shows: ImGui's "##" starts the part that only tells same-looking
// controls apart.
std::string Visible(const std::string& text) {
  // "Play##2" gives "Play". Without a "##", find returns npos and substr keeps the whole text.
  return text.substr(0, text.find("##"));
}

}  // namespace

RecordingGui& RecordingGui::Shared() {
  static RecordingGui recorder;
  return recorder;
}

void RecordingGui::Click(const std::string& text, const std::string& window) {
  clicks_.push_back({text, window, {}, false});
}

void RecordingGui::Type(const std::string& id, const std::string& text, const std::string& window) {
  typing_.push_back({id, window, text, false});
}

void RecordingGui::Choose(const std::string& id, const std::string& item,
                          const std::string& window) {
  choices_.push_back({id, window, item, false});
}

// The first match in drawing order wins; an empty `window` matches anywhere. Controls are compared
// by the text recorded for them, without their "##" part.
std::optional<GuiRecord> RecordingGui::Find(const std::string& text,
                                            const std::string& window) const {
  for (const GuiRecord& record : last_)
    if (record.text == text && (window.empty() || record.window == window))
      return record;
  return std::nullopt;
}

void RecordingGui::BeginPass() {
  // The window stacks are cleared too, so a window left open in one pass does not claim the next
  // pass's controls.
  current_.clear();
  windows_.clear();
  windowRects_.clear();
  lastClicked_ = false;
}

void RecordingGui::EndPass() {
  last_ = std::move(current_);
  current_.clear();
  // Counted before the queues are cleared: an entry lasts one pass, and missed_ tells how many
  // found no control.
  missed_ = 0;
  for (const auto* queue : {&clicks_, &typing_, &choices_})
    missed_ += static_cast<int>(
        std::count_if(queue->begin(), queue->end(), [](const Pending& p) { return !p.used; }));
  clicks_.clear();
  typing_.clear();
  choices_.clear();
  scrollbar_.reset();
}

void RecordingGui::Reset() {
  *this = RecordingGui();
}

// The oldest unused match is taken, and once only, so two clicks queued on "OK" answer two calls.
// "Play##2" is met by its full label or by plain "Play". A window given must be the innermost open
// one. The pointer leads into the queue and lasts until the queue changes.
RecordingGui::Pending* RecordingGui::Take(std::vector<Pending>& queue, const std::string& target) {
  const std::string window = windows_.empty() ? std::string() : windows_.back();
  for (Pending& pending : queue)
    if (!pending.used && (pending.target == target || pending.target == Visible(target)) &&
        (pending.window.empty() || pending.window == window)) {
      pending.used = true;
      return &pending;
    }
  return nullptr;
}

void RecordingGui::Record(const std::string& kind, const std::string& text, const Rect* rect,
                          GuiColor color, const std::string& id) {
  // Only controls carry an id after "##"; a label or a box shows its text whole.
  const bool control = kind != "label" && kind != "box";
  GuiRecord record{kind, control ? Visible(text) : text,
                   id,   windows_.empty() ? std::string() : windows_.back(),
                   {},   color};
  if (rect != nullptr) {
    record.rect = *rect;
    // Controls in a window are placed from its corner; the record holds the screen's place.
    if (!windowRects_.empty() && kind != "window") {
      // A button at (10, 20) in a window at (100, 50) is recorded at (110, 70). A window's own
      // rectangle is kept as given.
      record.rect.x += windowRects_.back().x;
      record.rect.y += windowRects_.back().y;
    }
  }
  current_.push_back(std::move(record));
}

bool RecordingGui::Button(const Rect* rect, const std::string& label, GuiColor text) {
  Record("button", label, rect, text);
  lastClicked_ = Take(clicks_, label) != nullptr;
  return lastClicked_;
}

void RecordingGui::Label(const Rect* rect, const std::string& text, GuiColor color) {
  Record("label", text, rect, color);
  // A label has no result to return, so a click on it shows only in lastClicked_.
  lastClicked_ = Take(clicks_, text) != nullptr;
}

void RecordingGui::Box(const Rect& rect, const std::string& text) {
  Record("box", text, &rect);
  lastClicked_ = false;
}

bool RecordingGui::TextField(const std::string& id, std::string& text, float) {
  Pending* typed = Take(typing_, id);
  // Replaced before recording, so the record already holds the typed text.
  if (typed != nullptr)
    text = typed->text;
  Record("text", text, nullptr, kWhite, id);
  lastClicked_ = false;
  return typed != nullptr;
}

bool RecordingGui::Toggle(const std::string& label, bool& value) {
  Record("toggle", label, nullptr);
  lastClicked_ = Take(clicks_, label) != nullptr;
  if (lastClicked_)
    value = !value;
  return lastClicked_;
}

bool RecordingGui::DropDown(const std::string& id, int& selected,
                            const std::vector<std::string>& items) {
  lastClicked_ = false;
  bool chosen = false;
  // The entry is used up even when it changes nothing, so EndPass does not count it as missed.
  if (Pending* choice = Take(choices_, id)) {
    const auto found = std::find(items.begin(), items.end(), choice->text);
    // An item the list lacks is a choice no one could make: it changes nothing.
    if (found != items.end() && found - items.begin() != selected) {
      selected = static_cast<int>(found - items.begin());
      chosen = true;
    }
  }
  // An index outside the list is recorded as empty text instead of reading past the items.
  const bool shown = selected >= 0 && selected < static_cast<int>(items.size());
  Record("dropdown", shown ? items[static_cast<std::size_t>(selected)] : std::string(), nullptr,
         kWhite, id);
  return chosen;
}

float RecordingGui::HorizontalScrollbar(const Rect& rect, float value, float thumb, float low,
                                        float high) {
  Record("scrollbar", {}, &rect);
  lastClicked_ = false;
  const float wanted = scrollbar_.value_or(value);
  // With low 0, high 100 and thumb 20, a wanted 150 becomes 80. The max keeps the upper bound from
  // falling below `low` when the thumb is longer than the range, which std::clamp does not allow.
  return std::clamp(wanted, low, std::max(low, high - thumb));
}

void RecordingGui::BeginWindow(int, const Rect& rect, const std::string& title) {
  // Recorded before the push, so the record names the enclosing window, not the window itself.
  Record("window", title, &rect);
  windows_.push_back(title);
  windowRects_.push_back(rect);
}

Rect RecordingGui::EndWindow() {
  Rect rect = windowRects_.empty() ? Rect{} : windowRects_.back();
  // Both stacks grow and shrink together, so one test covers them. An EndWindow without a
  // BeginWindow returns an empty rectangle.
  if (!windows_.empty()) {
    windows_.pop_back();
    windowRects_.pop_back();
  }
  return rect;
}

}  // namespace engine::gui
