// The editor's panels drawn by Dear ImGui in the window: the text of the toolbox and of
// an open explorer lands inside the rectangles the editor gave them, the 3D view
// between the panels is left to the scene, and every window open at once covers no
// other and shows each of its controls' labels whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/REMain.h"
#include "editor/kit/RESettings.h"
#include "editor/windows/BaseWindow.h"
#include "editor/windows/DebugLogWindow.h"
#include "editor/windows/ExplorerWindows.h"
#include "editor/windows/GlobalCoinSettingsWindow.h"
#include "editor/windows/NameDialogs.h"
#include "editor/windows/WindowPlacement.h"
#include "platform/core/Console.h"
#include "platform/display/sdl/ImGuiGui.h"
#include "platform/gui/Gui.h"
#include "tests/editor/window/EditorWindowFixture.h"

namespace DazIvoz {
namespace {

using engine::Color32;
using engine::Texture;
using engine::gui::Rect;

class EditorWindowTest : public testing::EditorWindowFixture {
 protected:
  // Pixels of text (near white) in a rectangle of the GUI's, whose rows count from the top.
  static int TextPixels(const Texture& frame, const Rect& rect) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
        const Color32 p = frame.GetPixel32(x, frame.Height() - 1 - y);
        count += p.r > 180 && p.g > 180 && p.b > 180 ? 1 : 0;
      }
    return count;
  }

  // Pixels of a rectangle that differ from its first one.
  static int OtherPixels(const Texture& frame, const Rect& rect) {
    const auto at = [&](int x, int y) { return frame.GetPixel32(x, frame.Height() - 1 - y); };
    const Color32 first = at(static_cast<int>(rect.x), static_cast<int>(rect.y));
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
        const Color32 p = at(x, y);
        count += p.r != first.r || p.g != first.g || p.b != first.b ? 1 : 0;
      }
    return count;
  }

  // A left click at a place of the window: the pointer goes there first, as a hand would
  // move it, and the button comes as the window's event.
  Texture ClickAt(int x, int y) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_WarpMouseInWindow(window, x, y);
    EditorFrame();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window);
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = x;
    press.button.y = y;
    SDL_PushEvent(&press);
    return EditorFrame();
  }
};

TEST_F(EditorWindowTest, TheToolboxAndAnOpenExplorerDrawTheirTextWhereTheGuiPlacedThem) {
  auto tile = std::make_shared<RETileData>();
  tile->Name = "Bridge";
  editor().m_MasterTiles.push_back(tile);
  auto* explorer = BaseWindow::GetWindow<TileExplorerWindow>();
  explorer->Open();
  EditorFrame();
  const Texture frame = EditorFrame();
  ASSERT_EQ(frame.Width(), kWidth);
  ASSERT_EQ(frame.Height(), kHeight);
  Save(frame, "editor_window");

  const Rect toolbox{0, 0, static_cast<float>(RESettings::ToolboxWidth), kHeight};
  const Rect window = explorer->m_WindowRect;
  EXPECT_EQ(window.x, RESettings::ToolboxWidth) << "the explorer stands beside the toolbox";
  EXPECT_EQ(window.y + window.height, kHeight) << "at the bottom of the screen";
  // Its title, the search row and the tile's row, each a line of text.
  const Rect title{window.x, window.y, window.width, 24};
  const Rect body{window.x, window.y + 24, window.width, window.height - 24};
  EXPECT_GT(TextPixels(frame, toolbox), 200) << "the toolbox's button labels";
  EXPECT_GT(TextPixels(frame, title), 40) << "the explorer's title";
  EXPECT_GT(TextPixels(frame, body), 150) << "the explorer's search row and rows";

  // The 3D view above the explorer and between the toolbox and the hierarchy, below the
  // live-device corner: nothing of the GUI's, one colour throughout.
  const Rect view{window.x + window.width + 40, 160,
                  kWidth - RESettings::HierarchyWidth - window.x - window.width - 80,
                  window.y - 200};
  EXPECT_EQ(TextPixels(frame, view), 0);
  EXPECT_EQ(OtherPixels(frame, view), 0);
}

// The editor's keys stay quiet while a field has the keyboard; they do from the pass the
// field was clicked in, so the first key typed into it is the field's alone.
TEST_F(EditorWindowTest, AClickedFieldHasTheKeyboardFromThePassTheClickLandsIn) {
  auto* explorer = BaseWindow::GetWindow<TileExplorerWindow>();
  explorer->Open();
  EditorFrame();
  EditorFrame();
  EXPECT_FALSE(engine::gui::Current().TextFieldFocused());
  // The search field, right of its label, below the title bar and the close button.
  const Rect window = explorer->m_WindowRect;
  ClickAt(static_cast<int>(window.x) + 200, static_cast<int>(window.y) + 68);
  EXPECT_TRUE(engine::gui::Current().TextFieldFocused());
}

TEST_F(EditorWindowTest, EveryWindowOpenAtOnceCoversNoOtherAndShowsEveryLabelWhole) {
  engine::ConsoleCapture console;
  auto tile = std::make_shared<RETileData>();
  tile->Name = "Bus Stop Left";
  tile->CreateNewObstacle();
  tile->CreateNewCoin();
  editor().m_MasterTiles.push_back(tile);
  auto segment = std::make_shared<RESegmentInstance>();
  segment->SetName("Bus Stop");
  segment->AddTileToSegment(tile);
  editor().m_MasterSegments.push_back(segment);
  editor().AddToWorkspace(tile);
  engine::Console::Warning("a warning in the log");
  engine::Console::Error("an error, which opens the log window");

  BaseWindow::GetWindow<SegmentExplorerWindow>()->Open();
  BaseWindow::GetWindow<TileExplorerWindow>()->Open();
  BaseWindow::GetWindow<DebugLogWindow>()->Open();
  BaseWindow::GetWindow<GlobalCoinSettingsWindow>()->Open();
  BaseWindow::GetWindow<CreateSegmentDialog>()->Open();
  BaseWindow::GetWindow<CreateTileDialog>()->Open();
  auto* rename = BaseWindow::GetWindow<RenameDialog>();
  rename->IsTile = true;
  rename->OriginalName = tile->Name;
  rename->Open();
  EditorFrame();
  const Texture frame = EditorFrame();
  Save(frame, "editor_all_windows");

  const auto& windows = BaseWindow::AllWindows();
  ASSERT_EQ(windows.size(), 7u);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const Rect a = windows[i]->m_WindowRect;
    EXPECT_TRUE(windows[i]->IsOpen()) << windows[i]->Name();
    EXPECT_GE(a.x, 0) << windows[i]->Name();
    EXPECT_GE(a.y, 0) << windows[i]->Name();
    EXPECT_LE(a.x + a.width, kWidth) << windows[i]->Name();
    EXPECT_LE(a.y + a.height, kHeight) << windows[i]->Name();
    for (std::size_t j = i + 1; j < windows.size(); ++j)
      EXPECT_FALSE(Overlap(a, windows[j]->m_WindowRect))
          << windows[i]->Name() << " covers " << windows[j]->Name();
  }

  auto* imgui = dynamic_cast<engine::display::ImGuiGui*>(&engine::gui::Current());
  ASSERT_NE(imgui, nullptr);
  int closeButtons = 0;
  int deletes = 0;
  for (const auto& control : imgui->DrawnControls()) {
    EXPECT_TRUE(engine::display::ImGuiGui::IsWhole(control))
        << "'" << control.text << "' in '" << control.window << "': text " << control.textWidth
        << " px in " << control.room << ", at x " << control.item.x << ".."
        << control.item.x + control.item.width << " y " << control.item.y << ".."
        << control.item.y + control.item.height << " of x " << control.visible.x << ".."
        << control.visible.x + control.visible.width << " y " << control.visible.y << ".."
        << control.visible.y + control.visible.height;
    closeButtons += control.text == "X" ? 1 : 0;
    deletes += control.text == "Delete" ? 1 : 0;
  }
  EXPECT_EQ(closeButtons, 7) << "every window shows its close button";
  EXPECT_EQ(deletes, 2);

  // Opaque: inside its border a window shows its own dark grey (0.06 in the dark style),
  // not that grey mixed with what lies beneath.
  for (const auto& window : windows) {
    const Rect r = window->m_WindowRect;
    // The bottom left corner: the right one holds the resize grip.
    const Color32 inside = frame.GetPixel32(static_cast<int>(r.x + 4),
                                            kHeight - 1 - static_cast<int>(r.y + r.height - 4));
    EXPECT_NEAR(inside.r, 15, 1) << window->Name();
    EXPECT_NEAR(inside.g, 15, 1) << window->Name();
    EXPECT_NEAR(inside.b, 15, 1) << window->Name();
  }
}

// A full log drops its oldest entry for each new one, so its length no longer changes:
// the window still follows the newest, an error the designer is to read, even when the
// new entries wrap over more lines than the ones they push out.
TEST_F(EditorWindowTest, AFullLogStillShowsItsNewestEntry) {
  engine::ConsoleCapture console;
  for (int i = 0; i < RESettings::MaxDebugLogs; ++i)
    engine::Console::Log("entry " + std::to_string(i));
  BaseWindow::GetWindow<DebugLogWindow>()->Open();
  for (int i = 0; i < 4; ++i)
    EditorFrame();
  std::string newest;
  for (int i = 0; i < 6; ++i) {
    newest = "Not saved: the tile 'Bridge " + std::to_string(i) +
             "' did not reach the level server, which refused this editor's token; "
             "the message wraps over several lines of the log window";
    engine::Console::Error(newest);
  }
  EditorFrame();
  const Texture frame = EditorFrame();
  Save(frame, "editor_full_log");
  EXPECT_EQ(REMain::DebugLogs.size(), static_cast<std::size_t>(RESettings::MaxDebugLogs))
      << "the log keeps no more than it did";

  auto* imgui = dynamic_cast<engine::display::ImGuiGui*>(&engine::gui::Current());
  ASSERT_NE(imgui, nullptr);
  const engine::display::ImGuiGui::DrawnControl* shown = nullptr;
  for (const auto& control : imgui->DrawnControls())
    if (control.text == newest)
      shown = &control;
  ASSERT_NE(shown, nullptr);
  EXPECT_GE(shown->item.y, shown->visible.y - 0.5f);
  EXPECT_LE(shown->item.y + shown->item.height, shown->visible.y + shown->visible.height + 0.5f)
      << "the newest entry at " << shown->item.y << ".." << shown->item.y + shown->item.height
      << " lies below the log's view, which ends at " << shown->visible.y + shown->visible.height;
}

}  // namespace
}  // namespace DazIvoz
