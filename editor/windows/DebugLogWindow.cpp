#include "editor/windows/DebugLogWindow.h"

#include "editor/REMain.h"
#include "editor/kit/RESettings.h"
#include "platform/device/Device.h"

namespace DazIvoz {

DebugLogWindow::DebugLogWindow()
    : BaseWindow("Logs",
                 {static_cast<float>(RESettings::ToolboxWidth),
                  static_cast<float>(engine::Device::ScreenHeight() - WindowHeight),
                  static_cast<float>(WindowWidth), static_cast<float>(WindowHeight)},
                 {0, 0, 375, 28}) {}

void DebugLogWindow::_DrawWindow(int id) {
  BaseWindow::_DrawWindow(id);
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginScrollView("logs", m_WindowRect.height - 50);
  for (const RELog& log : REMain::DebugLogs) {
    engine::gui::GuiColor color = engine::gui::kWhite;
    if (log.LType == engine::LogType::Warning)
      color = engine::gui::kYellow;
    else if (log.LType == engine::LogType::Error || log.LType == engine::LogType::Exception)
      color = engine::gui::kRed;
    gui.Label(nullptr, log.Message, color);
  }
  // The newest entry in view whenever one comes: an error that opened the window is
  // what the designer is to read. For a few passes, while wrapped lines settle.
  if (REMain::DebugLogsAdded != m_ShownEntries) {
    m_ShownEntries = REMain::DebugLogsAdded;
    m_FollowPasses = 3;
  }
  if (m_FollowPasses > 0) {
    --m_FollowPasses;
    gui.ScrollToEnd();
  }
  gui.EndScrollView();
}

}  // namespace DazIvoz
