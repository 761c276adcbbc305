/*
 * Runs the shared name dialog and its create-segment, create-tile and rename forms. Each Open
 * fills in a starting name and clears the conflict flag before the base window opens. Drawing
 * looks the name up when the field reports a change and again when the button is pressed. A free
 * name goes to a deferred step that calls Act and then closes the dialog. Creation goes through
 * REMain, a rename through REDataStore.
 */
#include "editor/windows/NameDialogs.h"

#include "editor/REMain.h"
#include "editor/kit/RESettings.h"
#include "editor/server/REDataStore.h"
#include "platform/device/Device.h"

namespace DazIvoz {

namespace {

engine::gui::Rect DialogRect() {
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  return {w / 2 - RESettings::DialogWidth / 2.0f, h / 2 - RESettings::DialogHeight / 2.0f,
          static_cast<float>(RESettings::DialogWidth),
          static_cast<float>(RESettings::DialogHeight)};
}

constexpr engine::gui::Rect kDialogDragStrip{0, 0, 375, 28};

// Without a REMain instance no name counts as taken, so the check passes.
bool SegmentNameInUse(const std::string& name) {
  return REMain::Instance != nullptr && REMain::Instance->GetSegmentByName(name) != nullptr;
}

bool TileNameInUse(const std::string& name) {
  return REMain::Instance != nullptr && REMain::Instance->GetTileByName(name) != nullptr;
}

}  // namespace

NameDialog::NameDialog(std::string title)
    : BaseWindow(std::move(title), DialogRect(), kDialogDragStrip) {}

void NameDialog::_DrawWindow(int id) {
  BaseWindow::_DrawWindow(id);
  engine::gui::GuiBackend& gui = engine::gui::Current();
  if (gui.TextField("name", m_NewName, m_WindowRect.width - 20))
    m_IsConflicting = NameInUse(m_NewName);
  gui.Space(20);
  if (m_IsConflicting)
    gui.Label(nullptr, "Name already in use.", engine::gui::kWhite);
  if (gui.Button(nullptr, ActionLabel(), engine::gui::kWhite)) {
    // Checked again at the press, because the name Open filled in has not been looked up if the
    // field was never edited.
    m_IsConflicting = NameInUse(m_NewName);
    if (!m_IsConflicting) {
      // The deferred step gets its own copy, so it acts on the text that passed the check even if
      // m_NewName changes before it runs.
      const std::string name = m_NewName;
      Defer([this, name] {
        Act(name);
        m_IsOpen = false;
      });
    }
  }
}

CreateSegmentDialog::CreateSegmentDialog() : NameDialog("Create Segment") {}

void CreateSegmentDialog::Open() {
  const std::size_t count = m_MainInstance != nullptr ? m_MainInstance->m_MasterSegments.size() : 0;
  // The count does not guarantee a free name: with "New Segment 0" and "New Segment 2" left, it
  // suggests "New Segment 2", which the button press then refuses.
  m_NewName = "New Segment " + std::to_string(count);
  m_IsConflicting = false;
  BaseWindow::Open();
}

bool CreateSegmentDialog::NameInUse(const std::string& name) const {
  return SegmentNameInUse(name);
}

void CreateSegmentDialog::Act(const std::string& name) {
  // A new segment goes straight into the workspace, where it can be filled.
  if (REMain::Instance != nullptr)
    REMain::Instance->AddToWorkspace(REMain::Instance->CreateNewSegment(name));
}

CreateTileDialog::CreateTileDialog() : NameDialog("Create Tile") {}

void CreateTileDialog::Open() {
  const std::size_t count = m_MainInstance != nullptr ? m_MainInstance->m_MasterTiles.size() : 0;
  m_NewName = "New Tile " + std::to_string(count);
  m_IsConflicting = false;
  BaseWindow::Open();
}

bool CreateTileDialog::NameInUse(const std::string& name) const {
  return TileNameInUse(name);
}

void CreateTileDialog::Act(const std::string& name) {
  if (REMain::Instance != nullptr)
    REMain::Instance->CreateNewTileInSegment(SegmentToAddTo, name);
}

RenameDialog::RenameDialog() : NameDialog("Rename") {}

void RenameDialog::Open() {
  // OriginalName must be set before Open, which copies it into the field.
  m_NewName = OriginalName;
  m_IsConflicting = false;
  BaseWindow::Open();
}

bool RenameDialog::NameInUse(const std::string& name) const {
  return IsTile ? TileNameInUse(name) : SegmentNameInUse(name);
}

void RenameDialog::Act(const std::string& name) {
  // The level changes its name only when the server confirms the rename.
  REDataStore::Instance().Rename(OriginalName, name, IsTile);
}

}  // namespace DazIvoz
