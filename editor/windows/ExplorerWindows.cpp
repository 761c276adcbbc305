/*
 * Draws the two explorer windows, one listing segments and one tiles, on a shared template that
 * handles search, selection and deletion. The subclasses supply the list, the name searched by,
 * and the action buttons. A pass draws from the controller's master list, or from m_SearchList
 * while a search term is set, and hands changes of term, selection or delete question to Defer, so
 * they do not alter a list being walked. A confirmed delete goes to REDataStore, whose answer
 * returns through OnDeleteResponse.
 */
#include "editor/windows/ExplorerWindows.h"

#include <algorithm>

#include "editor/REMain.h"
#include "editor/kit/RESettings.h"
#include "editor/server/REDataStore.h"
#include "platform/device/Device.h"

namespace DazIvoz {

namespace {

engine::gui::Rect ExplorerRect() {
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  return {static_cast<float>(RESettings::ToolboxWidth), h - RESettings::ExplorerHeight,
          static_cast<float>(RESettings::ExplorerWidth),
          static_cast<float>(RESettings::ExplorerHeight)};
}

constexpr engine::gui::Rect kExplorerDragStrip{0, 0, 245, 28};

// A light red: pure red on a button's blue is hard to read.
constexpr engine::gui::GuiColor kDangerText{1.0f, 0.6f, 0.55f, 1.0f};

}  // namespace

template <class Item>
ExplorerWindow<Item>::ExplorerWindow(std::string title, bool isTile)
    : BaseWindow(std::move(title), ExplorerRect(), kExplorerDragStrip), m_IsTile(isTile) {
  deleteResponse_.Subscribe(REDataStore::Instance().OnDeleteResponse,
                            [this](std::string name, bool tile) { OnDeleteResponse(name, tile); });
}

// The two are cleared together because DrawDelete reads m_Selected without a null test while the
// question is up.
template <class Item>
void ExplorerWindow<Item>::Refresh() {
  m_Selected.reset();
  m_ConfirmingDelete = false;
}

template <class Item>
void ExplorerWindow<Item>::OnDeleteResponse(const std::string& name, bool isTile) {
  // Both explorers hear every answer, and a tile may share its name with a segment.
  if (isTile != m_IsTile)
    return;
  // The search list holds its own pointers, so removing an item from the master list does not take
  // it out of here.
  std::erase_if(m_SearchList, [&](const auto& item) { return SearchName(*item) == name; });
  // A deleted item stays selected no longer: the buttons would act on an item the level
  // no longer has.
  if (m_Selected != nullptr && SearchName(*m_Selected) == name)
    Refresh();
}

template <class Item>
void ExplorerWindow<Item>::DrawRow(const std::shared_ptr<Item>& item) {
  engine::gui::Current().Label(nullptr, SearchName(*item),
                               item == m_Selected ? engine::gui::kYellow : engine::gui::kWhite);
}

template <class Item>
void ExplorerWindow<Item>::_DrawWindow(int id) {
  BaseWindow::_DrawWindow(id);
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginHorizontal();
  gui.Label(nullptr, "Search:", engine::gui::kWhite);
  // The field edits a copy; m_SearchTerm also picks the rows further down and must not change
  // within this pass.
  std::string term = m_SearchTerm;
  if (gui.TextField("search", term, 200)) {
    Defer([this, term] {
      m_SearchTerm = term;
      // An empty term shows the master list, so the old matches can stay unused until the next
      // search.
      if (m_SearchTerm.empty())
        return;
      m_SearchList.clear();
      if (const auto* cached = Cached())
        for (const auto& item : *cached)
          if (SearchName(*item).find(m_SearchTerm) != std::string::npos)
            m_SearchList.push_back(item);
    });
  }
  gui.EndHorizontal();

  // What the list leaves of the window holds the title, the close button, the search row
  // and two rows of buttons; with less, the window scrolls and hides "X" and "Delete".
  gui.BeginScrollView("list", m_WindowRect.height - 170);
  const auto* cached = Cached();
  // Stands in when Cached() gives null, so the loop needs no case of its own for a missing
  // controller.
  const std::vector<std::shared_ptr<Item>> empty;
  const auto& rows = !m_SearchTerm.empty() ? m_SearchList : cached != nullptr ? *cached : empty;
  for (const auto& item : rows) {
    DrawRow(item);
    if (gui.LastItemClicked())
      Defer([this, item] {
        m_Selected = item;
        m_ConfirmingDelete = false;
      });
  }
  gui.EndScrollView();

  DrawActions();
  DrawDelete();
}

template <class Item>
void ExplorerWindow<Item>::DrawDelete() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  if (!m_ConfirmingDelete) {
    // The button is drawn even with nothing selected; a press then does nothing.
    if (gui.Button(nullptr, "Delete", kDangerText) && m_Selected != nullptr)
      Defer([this] { m_ConfirmingDelete = true; });
    return;
  }
  // Deleting goes to the server and cannot be undone: it asks first.
  gui.Label(nullptr, "Delete '" + SearchName(*m_Selected) + "'?", kDangerText);
  gui.BeginHorizontal();
  if (gui.Button(nullptr, "Yes, delete", kDangerText)) {
    // Name and kind are copied at the press, so the delete applies to the item the question named
    // even if the selection changes before the operation runs. The row and the selection are left
    // alone here; OnDeleteResponse clears them.
    const std::string name = SearchName(*m_Selected);
    const bool isTile = m_IsTile;
    Defer([this, name, isTile] {
      m_ConfirmingDelete = false;
      REDataStore::Instance().Delete(name, isTile);
    });
  }
  if (gui.Button(nullptr, "Cancel", engine::gui::kWhite))
    Defer([this] { m_ConfirmingDelete = false; });
  gui.EndHorizontal();
}

SegmentExplorerWindow::SegmentExplorerWindow() : ExplorerWindow("Segment Explorer", false) {}

void SegmentExplorerWindow::Open() {
  // A reopened window starts with nothing selected and no delete question pending; the search term
  // is kept.
  Refresh();
  BaseWindow::Open();
}

void SegmentExplorerWindow::OnRequiresRefresh() {
  Refresh();
}

const std::vector<std::shared_ptr<RESegmentInstance>>* SegmentExplorerWindow::Cached() const {
  // Points at the controller's own vector, so the list follows it without a copy. The pointer is
  // fetched anew in each pass and should not be stored.
  return REMain::Instance != nullptr ? &REMain::Instance->m_MasterSegments : nullptr;
}

std::string SegmentExplorerWindow::SearchName(const RESegmentInstance& item) const {
  return item._GetHeirarchyName();
}

void SegmentExplorerWindow::DrawRow(const std::shared_ptr<RESegmentInstance>& item) {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginHorizontal();
  bool test = item->ShouldTest();
  // The toggle's text is shared by every row: its id is the segment's name.
  if (gui.Toggle(" Test##" + item->Name(), test)) {
    // Applied at once, without Defer: it changes a segment in the list, not the list being walked.
    item->SetShouldTest(test);
    item->SetIsDirty(true);
  }
  // Apart from the name, so that " Test" does not read as a word of it.
  gui.Space(20);
  // The name follows the toggle, so it is the last item drawn when _DrawWindow asks whether the
  // row was clicked.
  ExplorerWindow::DrawRow(item);
  gui.EndHorizontal();
}

void SegmentExplorerWindow::DrawActions() {
  if (engine::gui::Current().Button(nullptr, "Add To Workspace", engine::gui::kWhite) &&
      m_Selected != nullptr) {
    // The operation holds the segment selected at the press, whatever m_Selected is by the time it
    // runs.
    auto segment = m_Selected;
    Defer([segment] {
      if (REMain::Instance != nullptr)
        REMain::Instance->AddToWorkspace(segment);
    });
  }
}

TileExplorerWindow::TileExplorerWindow() : ExplorerWindow("Tile Explorer", true) {}

void TileExplorerWindow::Open() {
  Refresh();
  BaseWindow::Open();
}

const std::vector<std::shared_ptr<RETileData>>* TileExplorerWindow::Cached() const {
  return REMain::Instance != nullptr ? &REMain::Instance->m_MasterTiles : nullptr;
}

std::string TileExplorerWindow::SearchName(const RETileData& item) const {
  return item.Name;
}

void TileExplorerWindow::DrawActions() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginHorizontal();
  if (gui.Button(nullptr, "Add To Workspace", engine::gui::kWhite) && m_Selected != nullptr) {
    auto tile = m_Selected;
    Defer([tile] {
      // Without a controller Defer runs this immediately, so Instance can be null here.
      if (REMain::Instance != nullptr)
        REMain::Instance->AddToWorkspace(tile);
    });
  }
  if (gui.Button(nullptr, "Add To Segment", engine::gui::kWhite) && m_Selected != nullptr) {
    auto tile = m_Selected;
    Defer([tile] {
      if (REMain::Instance != nullptr)
        REMain::Instance->AddToSegment(tile);
    });
  }
  gui.EndHorizontal();
}

// The template's members are defined in this file, so an Item type used elsewhere needs its
// instantiation here or the program will not link.
template class ExplorerWindow<RESegmentInstance>;
template class ExplorerWindow<RETileData>;

}  // namespace DazIvoz
