/*
 * Keeps the editor's floating windows in one registry, draws the open ones and decides where a
 * window appears when opened. Closing a window only hides it, so its object and state stay for the
 * next Open. Changes asked for while drawing go through Defer to the controller's queue.
 */
#include "editor/windows/BaseWindow.h"

#include "editor/REMain.h"
#include "editor/kit/RESettings.h"
#include "editor/windows/WindowPlacement.h"
#include "platform/core/StaticState.h"
#include "platform/device/Device.h"

namespace DazIvoz {

namespace {
const bool kRegistered = engine::StaticState::Register([] { BaseWindow::DestroyAllWindows(); });
}  // namespace

std::vector<std::unique_ptr<BaseWindow>>& BaseWindow::Windows() {
  static std::vector<std::unique_ptr<BaseWindow>> windows;
  return windows;
}

BaseWindow::BaseWindow(std::string title, engine::gui::Rect rect, engine::gui::Rect dragArea)
    : m_WindowRect(rect),
      m_MainInstance(REMain::Instance),
      m_WindowName(std::move(title)),
      m_DragAreaRect(dragArea) {
  UpdateCloseButtonRect();
}

void BaseWindow::UpdateCloseButtonRect() {
  m_CloseButtonRect = {m_WindowRect.width - CloseButtonWidth - 5.0f, 5.0f,
                       static_cast<float>(CloseButtonWidth), static_cast<float>(CloseButtonHeight)};
}

void BaseWindow::DrawAllWindows() {
  // A window may open another while drawing: walk by index over the registry as it grows.
  for (std::size_t i = 0; i < Windows().size(); ++i)
    Windows()[i]->Draw(static_cast<int>(i));
}

void BaseWindow::Draw(int id) {
  if (!m_IsOpen)
    return;
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginWindow(id, m_WindowRect, m_WindowName);
  _DrawWindow(id);
  // The backend hands back the rectangle as the pass left it; without this the window would lose a
  // move.
  m_WindowRect = gui.EndWindow();
}

void BaseWindow::_DrawWindow(int) {
  if (engine::gui::Current().Button(&m_CloseButtonRect, "X"))
    Defer([this] { m_IsOpen = false; });
  engine::gui::Current().Space(8);
}

void BaseWindow::Defer(std::function<void()> operation) {
  // With no controller there is no queue, so the operation runs at once, even in the middle of
  // drawing.
  if (REMain::Instance != nullptr)
    REMain::Instance->PendingGUIOperations.push_back(std::move(operation));
  else
    operation();
}

void BaseWindow::Open() {
  const bool wasOpen = m_IsOpen;
  m_IsOpen = true;
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  engine::gui::Rect& r = m_WindowRect;
  if (r.x < -r.width)
    r.x = 0;
  // With 10 pixels or fewer showing at the right, the window goes flush to that edge: on a 1280
  // wide screen a 400 wide window at x 1275 moves to 880.
  if (r.x >= w - 10)
    r.x = w - r.width;
  if (r.y < 0)
    r.y = 0;
  if (r.y >= h - 10)
    r.y = h - r.height;
  // A window already open stays where the designer has it; one that opens covers no
  // other.
  if (wasOpen)
    return;
  std::vector<engine::gui::Rect> open;
  for (const auto& window : Windows())
    if (window.get() != this && window->m_IsOpen)
      open.push_back(window->m_WindowRect);
  WindowPlacementArea area;
  area.screenWidth = w;
  area.screenHeight = h;
  area.left = static_cast<float>(RESettings::ToolboxWidth);
  area.right = w - static_cast<float>(RESettings::HierarchyWidth);
  if (REMain::Instance != nullptr) {
    area.panels = REMain::Instance->FixedPanelRects();
    if (REMain::Instance->ShowsQuitQuestion())
      area.blocked.push_back(REMain::QuitQuestionRect());
  }
  r = PlaceWindow(r, open, area);
  UpdateCloseButtonRect();
}

void BaseWindow::ReportResolutionChange() {
  // Handlers must not make a window through GetWindow: growing the registry would invalidate this
  // iteration.
  for (const auto& window : Windows())
    window->OnScreenSizeChanged();
}

void BaseWindow::ReportRefreshRequired() {
  for (const auto& window : Windows())
    window->OnRequiresRefresh();
}

void BaseWindow::DestroyAllWindows() {
  // Pointers that GetWindow handed out are invalid after this.
  Windows().clear();
}

}  // namespace DazIvoz
