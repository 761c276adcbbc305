#pragma once
// The log window: the editor's copy of the console log, coloured by kind (warnings
// yellow, errors and exceptions red). An error anywhere opens it.

#include <cstdint>

#include "editor/windows/BaseWindow.h"

namespace DazIvoz {

class DebugLogWindow final : public BaseWindow {
 public:
  static constexpr int WindowWidth = 400;
  static constexpr int WindowHeight = 400;

  DebugLogWindow();

 private:
  void _DrawWindow(int id) override;

  // REMain::DebugLogsAdded as last shown.
  std::uint64_t m_ShownEntries = 0;
  int m_FollowPasses = 0;
};

}  // namespace DazIvoz
