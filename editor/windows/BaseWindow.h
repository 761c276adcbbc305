#pragma once
// The editor's floating windows: each a draggable immediate-mode window with a close
// button, kept in one registry that holds at most one window of each class, made the
// first time it is asked for. The editor's GUI pass draws the registry over the view.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Gui.h"

namespace DazIvoz {

class REMain;

class BaseWindow {
 public:
  static constexpr int CloseButtonWidth = 20;
  static constexpr int CloseButtonHeight = 20;

  virtual ~BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;

  // The registered window of that class, or a new one (which registers itself).
  template <class T>
  static T* GetWindow() {
    for (const auto& window : Windows())
      if (auto* found = dynamic_cast<T*>(window.get()))
        return found;
    auto made = std::make_unique<T>();
    T* raw = made.get();
    Windows().push_back(std::move(made));
    return raw;
  }
  static void DrawAllWindows();
  static void ReportResolutionChange();
  static void ReportRefreshRequired();
  static void DestroyAllWindows();
  static const std::vector<std::unique_ptr<BaseWindow>>& AllWindows() { return Windows(); }

  // Shows the window, brought back on screen if it was dragged off.
  virtual void Open();
  virtual void OnScreenSizeChanged() {}
  virtual void OnRequiresRefresh() {}

  bool IsOpen() const { return m_IsOpen; }
  const std::string& Name() const { return m_WindowName; }

  engine::gui::Rect m_WindowRect;

 protected:
  BaseWindow(std::string title, engine::gui::Rect rect, engine::gui::Rect dragArea);

  // The base content every window draws first: the close button and a gap.
  virtual void _DrawWindow(int id);
  // Runs the operation at the start of the next frame (through the controller's queue),
  // so nothing a window draws from changes while it is drawn.
  static void Defer(std::function<void()> operation);
  void UpdateCloseButtonRect();

  REMain* m_MainInstance = nullptr;
  std::string m_WindowName;
  engine::gui::Rect m_DragAreaRect;
  engine::gui::Rect m_CloseButtonRect;
  bool m_IsOpen = false;

 private:
  static std::vector<std::unique_ptr<BaseWindow>>& Windows();
  void Draw(int id);
};

}  // namespace DazIvoz
