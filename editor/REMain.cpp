/*
 * Ties the level editor to its scene's life and to the level server's answers. Awake subscribes to
 * the data store before Start asks for the level, so the answers find their handlers; each
 * downloaded text is then parsed into the master lists and stamped with the server's revision.
 * Renames and deletions are applied to those lists when the server answers. Leaving for a test run
 * goes through a save first, and OnDestroy undoes what Awake and Start registered.
 */
#include "editor/REMain.h"
#include "editor/nodes/REMeshLoader.h"
#include "editor/nodes/REObstacleInstance.h"

#include "editor/server/REDataStore.h"
#include "editor/windows/BaseWindow.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/TWDebug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"
#include "platform/gui/Gui.h"
#include "run/track/leveldata/LevelDataError.h"

namespace DazIvoz {

REMain* REMain::Instance = nullptr;
std::vector<RELog> REMain::DebugLogs;
std::uint64_t REMain::DebugLogsAdded = 0;

namespace {
// The value matters only for its initialiser, which registers the reset during static
// initialisation, before any editor exists.
const bool kRegistered = engine::StaticState::Register(&REMain::ResetStatics);
}  // namespace

void REMain::ResetStatics() {
  Instance = nullptr;
  DebugLogs.clear();
  DebugLogsAdded = 0;
}

void REMain::Awake() {
  REDataStore& store = REDataStore::Instance();
  // The handlers capture this, so the subscriptions are members and OnDestroy resets them; a later
  // answer would otherwise call into a destroyed editor.
  tileLoad_.Subscribe(store.OnTileLoad,
                      [this](std::string name, std::string json) { OnTileLoad(name, json); });
  segmentLoad_.Subscribe(store.OnSegmentLoad,
                         [this](std::string name, std::string json) { OnSegmentLoad(name, json); });
  renameSuccess_.Subscribe(
      store.OnRenameSuccess,
      [this](std::string from, std::string to, bool isTile) { OnRenameSuccess(from, to, isTile); });
  deleteResponse_.Subscribe(store.OnDeleteResponse, [this](std::string name, bool isTile) {
    OnDeleteResponse(name, isTile);
  });
}

void REMain::Start() {
  claim_.Claim();
  InitCameraSettings();
  // Logging first, so a download that cannot start shows in the log window.
  InitDebugLogging();
  // HandOverToTestRun sets this flag; while it is set, starting an editor requests nothing from
  // the server.
  if (!IsInTestingMode) {
    Load();
  }
  REEditorHost::SetCurrent(this);
  REMeshLoader::CheckMeshResources(RETileInstance::AllMeshResourcePaths());
  REMeshLoader::CheckMeshResources(REObstacleInstance::AllMeshResourcePaths());
  REMeshLoader::CheckMeshResources(REPowerupInstance::AllMeshResourcePaths());
  guiDrawer_ = engine::gui::AddDrawer([this] { OnGUI(); });
  BaseWindow::ReportRefreshRequired();
}

void REMain::OnDestroy() {
  claim_.Release();
  // Another editor may have made itself current since, and clearing without the check would unhook
  // that one.
  if (REEditorHost::Current() == this)
    REEditorHost::SetCurrent(nullptr);
  // The selection goes first because it can hold nodes without owning them; their owners are the
  // two lists cleared next.
  m_SelectedHierarchyObjects.clear();
  m_SegmentLayouts.clear();
  m_LooseTileNodes.clear();
  StopDebugLogging();
  engine::gui::RemoveDrawer(guiDrawer_);
  guiDrawer_ = 0;
  tileLoad_.Reset();
  segmentLoad_.Reset();
  renameSuccess_.Reset();
  deleteResponse_.Reset();
}

void REMain::Load() {
  TWDebug::Log("Load");
  REDataStore::Instance().Load();
}

void REMain::Downloaded() {
  m_HasEverDownloaded = true;
  m_LastUpdateTime = engine::WallClock::Now();
}

void REMain::OnTileLoad(const std::string& name, const std::string& json) {
  try {
    const LevelDocument document = ParseLevelDocument(json);
    // A true result means the tile was just appended, so back() is that tile. After a refused
    // duplicate, back() would be some other tile and get the wrong revision.
    if (ParseTile(document)) {
      // Its uploads name the copy they were made from.
      m_MasterTiles.back()->Server.revision =
          REDataStore::Instance().DownloadedRevision(true, name);
    }
  } catch (const LevelDataError& error) {
    TWUtils::EditorDebug::LogError("REMain: the downloaded tile " + name +
                                   " is not a tile object: " + error.what());
  }
  Downloaded();
}

void REMain::OnSegmentLoad(const std::string& name, const std::string& json) {
  try {
    const LevelDocument document = ParseLevelDocument(json);
    if (ParseSegment(name, document)) {
      // Looked up by name rather than taken from the end, since a segment can replace a saved one
      // of its name.
      if (auto segment = GetSegmentByName(name))
        segment->Server.revision = REDataStore::Instance().DownloadedRevision(false, name);
    }
  } catch (const LevelDataError& error) {
    TWUtils::EditorDebug::LogError("REMain: the downloaded segment " + name +
                                   " is not a segment object: " + error.what());
  }
  // Reached after a parse error too, so the update time records the last answer, not the last item
  // accepted.
  Downloaded();
}

void REMain::OnRenameSuccess(const std::string& oldName, const std::string& newName, bool isTile) {
  if (!isTile) {
    if (auto segment = GetSegmentByName(oldName)) {
      segment->SetName(newName);
    }
    return;
  }
  auto tile = GetTileByName(oldName);
  if (tile == nullptr) {
    return;
  }
  tile->Name = newName;
  // The server keeps the tile's old text under the new name, so the tile goes up again
  // with its new "Name", and so does every segment that names it.
  tile->SetIsDirty(true);
  // If two segments name the renamed tile, three items become dirty here, and the save below sends
  // the two segments before the tile.
  for (const auto& segment : m_MasterSegments) {
    if (segment->HoldsTile(*tile)) {
      segment->SetIsDirty(true);
    }
  }
  Save(TempFileName, true);
}

void REMain::OnDeleteResponse(const std::string& name, bool isTile) {
  if (isTile) {
    DeleteTile(GetTileByName(name));
  } else {
    DeleteSegment(GetSegmentByName(name));
  }
}

void REMain::StartTest() {
  // This only begins the departure; HandOverToTestRun follows once the uploads are confirmed.
  LeaveOnceSaved(Departure::Test);
}

void REMain::HandOverToTestRun() {
  // Cleared before the scene changes, so late server answers no longer reach this editor.
  REDataStore::Instance().ClearCallbacks();
  BaseWindow::DestroyAllWindows();
  // Set before the load because the game scene reads it to tell a test from a normal run.
  IsInTestingMode = true;
  claim_.Release();
  engine::SceneManager::LoadScene("main");
}

}  // namespace DazIvoz
