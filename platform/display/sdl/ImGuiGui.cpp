#include "platform/display/sdl/ImGuiGui.h"

#include <GL/gl.h>

#include <algorithm>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_stdlib.h"

namespace engine::display {

namespace {

ImVec4 ToImGui(gui::GuiColor c) {
  return ImVec4(c.r, c.g, c.b, c.a);
}

constexpr ImGuiWindowFlags kHostFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;

}  // namespace

ImGuiGui::ImGuiGui(SDL_Window* window, void* glContext) : window_(window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Window places live in the editor's own state, not in a file beside the game.
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  // Opaque: a window over another shows nothing of the one beneath.
  ImGuiStyle& style = ImGui::GetStyle();
  style.Colors[ImGuiCol_WindowBg].w = 1.0f;
  style.Colors[ImGuiCol_PopupBg].w = 1.0f;
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 130");
  gui::Use(this);
}

ImGuiGui::~ImGuiGui() {
  gui::Use(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiGui::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiGui::Frame(int originX, int originY) {
  originX_ = static_cast<float>(originX);
  originY_ = static_cast<float>(originY);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Taken where the mouse is now, over the windows as they were last drawn: read after
  // the pass it would be the last frame's answer to a pass that already asked, and a
  // click just after leaving a panel would still count as the panel's.
  mouseOver_ = ImGui::GetIO().WantCaptureMouse;
  containers_ = 0;
  titleHeights_.clear();
  hosts_ = 0;
  rowFirst_.clear();
  fieldActive_ = false;
  windowTitles_.clear();
  scrollViews_ = 0;
  drawn_.clear();
  gui::RunPass();
  // ImGui's own flag answers for the pass before this one: a field clicked in this pass
  // would let the first key typed into it act as an editor key as well. The fields say
  // at once; the flag still covers text typed into other controls (a slider's value).
  wantText_ = fieldActive_ || ImGui::GetIO().WantTextInput;
  ImGui::Render();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  glViewport(0, 0, w, h);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiGui::NextItem() {
  if (rowFirst_.empty())
    return;
  if (!rowFirst_.back())
    ImGui::SameLine();
  rowFirst_.back() = false;
}

bool ImGuiGui::BeginPlaced(const gui::Rect& rect, bool background) {
  if (containers_ > 0) {
    const float title = titleHeights_.empty() ? 0.0f : titleHeights_.back();
    ImGui::SetCursorPos(ImVec2(rect.x, rect.y + title));
    return false;
  }
  ImGui::SetNextWindowPos(ImVec2(originX_ + rect.x, originY_ + rect.y));
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
  const std::string name = "##placed" + std::to_string(hosts_++);
  ImGuiWindowFlags flags = kHostFlags;
  if (!background)
    flags |= ImGuiWindowFlags_NoBackground;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::Begin(name.c_str(), nullptr, flags);
  ImGui::PopStyleVar();
  return true;
}

void ImGuiGui::EndPlaced(bool host) {
  if (host)
    ImGui::End();
}

void ImGuiGui::Note(const std::string& text, float room) {
  const std::string shown = text.substr(0, text.find("##"));
  if (shown.empty())
    return;
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  // What the window shows of its content: without its title bar and scroll bars.
  const ImRect inner = ImGui::GetCurrentWindow()->InnerRect;
  DrawnControl control;
  control.window = windowTitles_.empty() ? std::string() : windowTitles_.back();
  control.text = shown;
  control.item = {min.x - originX_, min.y - originY_, max.x - min.x, max.y - min.y};
  control.visible = {inner.Min.x - originX_, inner.Min.y - originY_, inner.GetWidth(),
                     inner.GetHeight()};
  control.textWidth = ImGui::CalcTextSize(shown.c_str()).x;
  control.room = room > 0.0f ? room : control.item.width;
  control.inScrollView = scrollViews_ > 0;
  drawn_.push_back(std::move(control));
}

bool ImGuiGui::IsWhole(const DrawnControl& control) {
  // Half a pixel either way for rounding.
  constexpr float slack = 0.5f;
  const gui::Rect& item = control.item;
  const gui::Rect& shown = control.visible;
  if (control.textWidth > control.room + slack)
    return false;
  if (item.x < shown.x - slack || item.x + item.width > shown.x + shown.width + slack)
    return false;
  if (control.inScrollView)
    return true;
  return item.y >= shown.y - slack && item.y + item.height <= shown.y + shown.height + slack;
}

bool ImGuiGui::Button(const gui::Rect* rect, const std::string& label, gui::GuiColor text) {
  ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(text));
  bool pressed = false;
  if (rect != nullptr) {
    const bool host = BeginPlaced(*rect, false);
    pressed = ImGui::Button(label.c_str(), ImVec2(rect->width, rect->height));
    Note(label, rect->width - 2.0f * ImGui::GetStyle().FramePadding.x);
    EndPlaced(host);
  } else {
    NextItem();
    pressed = ImGui::Button(label.c_str(), ImVec2(rowFirst_.empty() ? -1.0f : 0.0f, 0.0f));
    Note(label, ImGui::GetItemRectSize().x - 2.0f * ImGui::GetStyle().FramePadding.x);
  }
  ImGui::PopStyleColor();
  return pressed;
}

void ImGuiGui::Label(const gui::Rect* rect, const std::string& text, gui::GuiColor color) {
  if (rect != nullptr) {
    const bool host = BeginPlaced(*rect, false);
    ImGui::TextColored(ToImGui(color), "%s", text.c_str());
    Note(text);
    EndPlaced(host);
    return;
  }
  NextItem();
  ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
  // Outside a row a label wraps at its panel's edge.
  if (rowFirst_.empty()) {
    ImGui::TextWrapped("%s", text.c_str());
    // Wrapped, it is as wide as its lines.
    Note(text, ImGui::GetItemRectSize().x + 1e6f);
  } else {
    ImGui::TextUnformatted(text.c_str());
    Note(text);
  }
  ImGui::PopStyleColor();
}

void ImGuiGui::Box(const gui::Rect& rect, const std::string& text) {
  const bool host = BeginPlaced(rect, true);
  if (!text.empty())
    ImGui::TextUnformatted(text.c_str());
  EndPlaced(host);
}

bool ImGuiGui::TextField(const std::string& id, std::string& text, float width) {
  NextItem();
  ImGui::SetNextItemWidth(width);
  const bool changed = ImGui::InputText(("##" + id).c_str(), &text);
  fieldActive_ = fieldActive_ || ImGui::IsItemActive();
  return changed;
}

bool ImGuiGui::Toggle(const std::string& label, bool& value) {
  NextItem();
  const bool changed = ImGui::Checkbox(label.c_str(), &value);
  Note(label);
  return changed;
}

float ImGuiGui::HorizontalScrollbar(const gui::Rect& rect, float value, float thumb, float low,
                                    float high) {
  const bool host = BeginPlaced(rect, false);
  ImGui::SetNextItemWidth(rect.width);
  const float top = std::max(low, high - thumb);
  ImGui::SliderFloat("##bar", &value, low, top, "%.3f");
  EndPlaced(host);
  return std::clamp(value, low, top);
}

void ImGuiGui::Space(float pixels) {
  if (rowFirst_.empty()) {
    ImGui::Dummy(ImVec2(1.0f, pixels));
    return;
  }
  // Inside a row a gap of nothing is no item at all: it would add the item spacing.
  if (pixels <= 0.0f)
    return;
  NextItem();
  ImGui::Dummy(ImVec2(pixels, 1.0f));
}

bool ImGuiGui::DropDown(const std::string& id, int& selected,
                        const std::vector<std::string>& items) {
  NextItem();
  // The list spans what is left of its line, after a label in a row.
  ImGui::SetNextItemWidth(-1.0f);
  const bool shown = selected >= 0 && selected < static_cast<int>(items.size());
  const char* preview = shown ? items[static_cast<std::size_t>(selected)].c_str() : "";
  bool chosen = false;
  if (ImGui::BeginCombo(("##" + id).c_str(), preview)) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      const bool current = static_cast<int>(i) == selected;
      if (ImGui::Selectable(items[i].c_str(), current) && !current) {
        selected = static_cast<int>(i);
        chosen = true;
      }
    }
    ImGui::EndCombo();
  }
  return chosen;
}

void ImGuiGui::BeginWindow(int id, const gui::Rect& rect, const std::string& title) {
  // The editor keeps the rectangle: it goes in each pass, as dragged in the last one.
  ImGui::SetNextWindowPos(ImVec2(originX_ + rect.x, originY_ + rect.y), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Appearing);
  const std::string name = title + "###window" + std::to_string(id);
  ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings);
  ++containers_;
  titleHeights_.push_back(ImGui::GetFrameHeight());
  windowTitles_.push_back(title);
}

gui::Rect ImGuiGui::EndWindow() {
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  ImGui::End();
  --containers_;
  if (!titleHeights_.empty())
    titleHeights_.pop_back();
  if (!windowTitles_.empty())
    windowTitles_.pop_back();
  return {pos.x - originX_, pos.y - originY_, size.x, size.y};
}

void ImGuiGui::BeginArea(const gui::Rect& rect, bool boxed) {
  ImGui::SetNextWindowPos(ImVec2(originX_ + rect.x, originY_ + rect.y));
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
  ImGuiWindowFlags flags = kHostFlags;
  if (!boxed)
    flags |= ImGuiWindowFlags_NoBackground;
  ImGui::Begin(("##area" + std::to_string(hosts_++)).c_str(), nullptr, flags);
  ++containers_;
  titleHeights_.push_back(0.0f);
  windowTitles_.emplace_back();
}

void ImGuiGui::EndArea() {
  ImGui::End();
  --containers_;
  if (!titleHeights_.empty())
    titleHeights_.pop_back();
  if (!windowTitles_.empty())
    windowTitles_.pop_back();
}

void ImGuiGui::BeginScrollView(const std::string& id, float height) {
  NextItem();
  // No taller than what its container has left: a view that ran past the bottom would
  // give the container a scroll bar of its own, over the close button at its right.
  const float left = ImGui::GetContentRegionAvail().y;
  ImGui::BeginChild(id.c_str(), ImVec2(0.0f, left > 0.0f ? std::min(height, left) : height), true);
  ++scrollViews_;
}

void ImGuiGui::ScrollToEnd() {
  // Where the drawing has got to, at the view's bottom; taken at the next pass's start.
  ImGui::SetScrollHereY(1.0f);
}

void ImGuiGui::EndScrollView() {
  ImGui::EndChild();
  if (scrollViews_ > 0)
    --scrollViews_;
}

void ImGuiGui::BeginHorizontal() {
  NextItem();
  ImGui::BeginGroup();
  rowFirst_.push_back(true);
}

void ImGuiGui::EndHorizontal() {
  if (!rowFirst_.empty())
    rowFirst_.pop_back();
  ImGui::EndGroup();
}

bool ImGuiGui::LastItemActive() const {
  return ImGui::IsItemActive();
}

bool ImGuiGui::LastItemClicked() const {
  return ImGui::IsItemClicked(ImGuiMouseButton_Left) ||
         ImGui::IsItemClicked(ImGuiMouseButton_Right) ||
         ImGui::IsItemClicked(ImGuiMouseButton_Middle);
}

bool ImGuiGui::TextFieldFocused() const {
  return wantText_;
}

bool ImGuiGui::MouseOverGui() const {
  return mouseOver_;
}

}  // namespace engine::display
