// The editor scene's side of the controller: the deferred GUI operations, the workspace
// and its selection, the frame step and the GUI pass (toolbox, workspace hierarchy and
// the floating windows).
#include <algorithm>
#include <exception>

#include "editor/REMain.h"
#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "editor/windows/BaseWindow.h"
#include "editor/windows/DebugLogWindow.h"
#include "editor/windows/ExplorerWindows.h"
#include "editor/windows/GlobalCoinSettingsWindow.h"
#include "editor/windows/NameDialogs.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/TWDebug.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace DazIvoz {

namespace {

// Both rates are per second and scaled by the frame's time, so holding a key for half a second
// moves the value by 0.1 at any frame rate.
constexpr float kGridStepPerSecond = 0.2f;
// A step of nothing would lay the tile grid's lines for ever.
constexpr float kMinGridStep = 0.1f;
constexpr float kSpeedPerSecond = 0.2f;
// The lower end has a meaning of its own: at 0.4 the live-device panel switches to the
// incrementing speed, and a value above it is a fixed speed.
constexpr float kMinTestingSpeed = 0.4f;
constexpr float kMaxTestingSpeed = 0.8f;

}  // namespace

void REMain::RunPendingGUIOperations() {
  // Taken off the queue before they run: one that fails is logged and gone instead of
  // failing again every frame, and work queued meanwhile waits for the next frame.
  std::vector<std::function<void()>> operations;
  operations.swap(PendingGUIOperations);
  // The newest operation runs first: with A queued before B, B runs before A, so an operation must
  // not rely on one queued earlier in the same frame. Each has its own try, so one that throws a
  // std::exception does not keep the rest from running.
  for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception& e) {
      TWUtils::EditorDebug::LogError(std::string("REMain: a GUI operation failed: ") + e.what());
    }
  }
}

// The order matters: queued operations and the scheduled selection come first, then one relayout
// covers all the refreshes asked for, and the later steps work on the result. In testing mode none
// of this runs, so queued operations stay queued while it lasts.
void REMain::Update() {
  if (IsInTestingMode)
    return;
  // Run here rather than inside the GUI pass, whose loops walk the workspace lists, so an
  // operation is free to add or remove entries.
  RunPendingGUIOperations();
  UpdateDeparture();
  const REKeys keys = ReadKeys();
  // The camera and the pick read whether the last GUI pass had the mouse; the pick then
  // clears it.
  UpdateCamera(engine::Time::deltaTime(), keys, engine::Input::mouseScrollDelta().y);
  ApplyScheduledSelection();
  if (RequiresRefresh)
    RelayoutWorkspace();
  // Cleared after the relayout, so a request raised by a node's own _Refresh does not bring on
  // another relayout in the next frame.
  RequiresRefresh = false;
  UpdatePolyWindow();
  UpdateGrid(engine::Time::deltaTime());
  UpdateSelectedNodes(engine::Time::deltaTime(), keys);
  const int w = engine::Device::ScreenWidth();
  const int h = engine::Device::ScreenHeight();
  if (w != screenWidth_ || h != screenHeight_) {
    screenWidth_ = w;
    screenHeight_ = h;
    BaseWindow::ReportResolutionChange();
  }
  if (!engine::gui::Current().TextFieldFocused() &&
      engine::Input::GetKeyDown(engine::KeyCode::Escape))
    m_ConfirmingQuit = true;
  // Applied next frame, after this frame's GUI pass has said whether the click was on a
  // panel.
  PickUnderMouse();
}

// Lines the workspace up along x, segments first and loose tiles after, one slot apart: two
// segments and a tile stand at 0, 1 and 2 slot widths.
void REMain::RelayoutWorkspace() {
  float x = 0.0f;
  for (const auto& segment : m_WorkspaceSegments) {
    if (RESegmentLayout* layout = LayoutOf(*segment)) {
      layout->_Refresh();
      layout->_SetPosition({x, 0.0f, 0.0f});
    }
    // Advances even for a segment without a layout, so a segment's slot always follows from its
    // index in the list.
    x += RESettings::WorkspaceSlotWidth;
  }
  for (const auto& tile : m_LooseTileNodes) {
    tile->_Refresh();
    tile->_SetPosition({x, 0.0f, 0.0f});
    x += RESettings::WorkspaceSlotWidth;
  }
}

void REMain::UpdateGrid(float deltaTime) {
  // Keys typed into a text field are the field's.
  if (engine::gui::Current().TextFieldFocused())
    return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKey(KeyCode::Minus))
    RESettings::Gridstep -= kGridStepPerSecond * deltaTime;
  if (Input::GetKey(KeyCode::Equals))
    RESettings::Gridstep += kGridStepPerSecond * deltaTime;
  if (Input::GetKey(KeyCode::Backspace))
    RESettings::Gridstep = RESettings::GridStepDefault;
  RESettings::Gridstep = std::max(RESettings::Gridstep, kMinGridStep);
  if (Input::GetKey(KeyCode::Comma))
    TestingSpeed = std::max(kMinTestingSpeed, TestingSpeed - kSpeedPerSecond * deltaTime);
  if (Input::GetKey(KeyCode::Period))
    TestingSpeed = std::min(kMaxTestingSpeed, TestingSpeed + kSpeedPerSecond * deltaTime);
}

// A segment is in the workspace at most once; adding it again only logs and asks for a relayout,
// and the selection stays as it was.
void REMain::AddToWorkspace(const std::shared_ptr<RESegmentInstance>& segment) {
  if (segment == nullptr)
    return;
  RequiresRefresh = true;
  if (std::find(m_WorkspaceSegments.begin(), m_WorkspaceSegments.end(), segment) !=
      m_WorkspaceSegments.end()) {
    TWDebug::Log("Workspace already contains this segment: " + segment->Name());
    return;
  }
  m_WorkspaceSegments.push_back(segment);
  auto layout = std::make_unique<RESegmentLayout>(*segment);
  layout->_AddToScene(nullptr, engine::Vector3::zero());
  m_SegmentLayouts.push_back(std::move(layout));
  RelayoutWorkspace();
  SetSelectedHeirarchyObject(segment);
}

// Unlike segments, tiles are not checked for duplicates: adding the same tile twice gives two list
// entries and two nodes, and one RemoveFromWorkspace call takes out both.
void REMain::AddToWorkspace(const std::shared_ptr<RETileData>& tile) {
  if (tile == nullptr)
    return;
  m_WorkspaceTiles.push_back(tile);
  auto node = std::make_unique<RETileInstance>(tile);
  node->_AddToScene(nullptr, engine::Vector3::zero());
  m_LooseTileNodes.push_back(std::move(node));
  // At its place at once, so the camera heads there from the first frame.
  RelayoutWorkspace();
  // The new tile is the selection, so the camera heads for it and its grid shows.
  SetSelectedHeirarchyObject(*m_LooseTileNodes.back());
  RequiresRefresh = true;
}

void REMain::AddToSegment(const std::shared_ptr<RETileData>& tile) {
  const auto segment = SelectedSegment();
  if (segment == nullptr || tile == nullptr)
    return;
  // The data changes first, then SyncTiles brings the layout in line with it, and the refresh flag
  // leaves the placing to the next relayout.
  segment->AddTileToSegment(tile);
  segment->SetIsDirty(true);
  if (RESegmentLayout* layout = LayoutOf(*segment))
    layout->SyncTiles();
  RequiresRefresh = true;
}

// Returns the new tile, or null when CreateNewTile gives none. Without a segment the tile goes
// loose into the workspace and becomes the selection; inside a segment the selection is left
// alone.
std::shared_ptr<RETileData> REMain::CreateNewTileInSegment(
    const std::shared_ptr<RESegmentInstance>& segment, const std::string& name) {
  auto tile = CreateNewTile(name);
  if (tile == nullptr)
    return nullptr;
  if (segment == nullptr) {
    AddToWorkspace(tile);
    return tile;
  }
  segment->AddTileToSegment(tile);
  segment->SetIsDirty(true);
  if (RESegmentLayout* layout = LayoutOf(*segment)) {
    layout->SyncTiles();
    // The new tile shows beneath its segment in the hierarchy.
    layout->_Expanded = true;
  }
  RequiresRefresh = true;
  return tile;
}

// Pass a pointer of the caller's own, not the element of m_WorkspaceSegments itself: the first
// line erases that element while the segment is still needed below.
void REMain::RemoveFromWorkspace(const std::shared_ptr<RESegmentInstance>& segment) {
  std::erase(m_WorkspaceSegments, segment);
  UnselectObjectIfSelected(segment.get());
  std::erase_if(m_SegmentLayouts, [&](const auto& layout) {
    if (&layout->Segment != segment.get())
      return false;
    // Called while the layout still exists: erase_if destroys it only after the predicate has
    // returned true.
    DropNodeSelection();
    layout->_RemoveFromScene();
    return true;
  });
  RequiresRefresh = true;
}

void REMain::RemoveFromWorkspace(const std::shared_ptr<RETileData>& tile) {
  std::erase(m_WorkspaceTiles, tile);
  std::erase_if(m_LooseTileNodes, [&](const auto& node) {
    if (node->Data != tile)
      return false;
    DropNodeSelection();
    node->_RemoveFromScene();
    return true;
  });
  RequiresRefresh = true;
}

// Without the modifier key the object becomes the sole selection; with it, the object is toggled.
// With A and B selected, a plain pick of A leaves A alone, and a pick of A with the modifier
// leaves B.
void REMain::SetSelectedHeirarchyObject(const std::shared_ptr<REBaseInstance>& object) {
  if (object == nullptr)
    return;
  if (!REUtility::CommandControlHeld()) {
    if (IsObjectSelected(object.get()) && m_SelectedHierarchyObjects.size() < 2)
      return;
    UnselectAllObjects();
  } else if (IsObjectSelected(object.get())) {
    UnselectObjectIfSelected(object.get());
    return;
  }
  object->_Selected = true;
  m_SelectedHierarchyObjects.push_back(object);
  object->_OnGainedFocusInHeirarchy();
}

void REMain::UnselectObjectIfSelected(const REBaseInstance* object) {
  std::erase_if(m_SelectedHierarchyObjects, [object](const auto& o) {
    if (o.get() != object)
      return false;
    o->_Selected = false;
    o->_OnLostFocusInHeirarchy();
    return true;
  });
}

void REMain::UnselectAllObjects() {
  // Over a copy, as a node losing focus may reach back into the selection.
  const auto selected = m_SelectedHierarchyObjects;
  for (const auto& o : selected) {
    o->_Selected = false;
    o->_OnLostFocusInHeirarchy();
  }
  m_SelectedHierarchyObjects.clear();
}

bool REMain::IsObjectSelected(const REBaseInstance* object) const {
  return std::any_of(m_SelectedHierarchyObjects.begin(), m_SelectedHierarchyObjects.end(),
                     [object](const auto& o) { return o.get() == object; });
}

// Null unless exactly one object is selected and it is a segment, so with several selected
// AddToSegment does nothing.
std::shared_ptr<RESegmentInstance> REMain::SelectedSegment() const {
  if (m_SelectedHierarchyObjects.size() != 1)
    return nullptr;
  return std::dynamic_pointer_cast<RESegmentInstance>(m_SelectedHierarchyObjects.front());
}

// The sink captures this, so StopDebugLogging must run before the object is destroyed, and also
// before a second call here, which would overwrite the only copy of the sink's id.
void REMain::InitDebugLogging() {
  logSink_ =
      engine::Console::AddSink([this](const engine::LogEntry& entry) { DebugLogCallback(entry); });
}

void REMain::StopDebugLogging() {
  if (logSink_ != 0)
    engine::Console::RemoveSink(logSink_);
  logSink_ = 0;
}

void REMain::DebugLogCallback(const engine::LogEntry& entry) {
  RELog log;
  log.LType = entry.type;
  log.Message = entry.type == engine::LogType::Exception ? entry.message + "\n" + entry.stackTrace
                                                         : entry.message;
  DebugLogs.push_back(std::move(log));
  // Goes on counting when old entries are trimmed below, so it shows that entries have arrived
  // even while the list's size stays at the limit.
  ++DebugLogsAdded;
  if ((entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) &&
      Instance != nullptr)
    BaseWindow::GetWindow<DebugLogWindow>()->Open();
  // Keeps the newest MaxDebugLogs entries by erasing from the front: one entry over the limit
  // drops the oldest one.
  if (DebugLogs.size() > static_cast<std::size_t>(RESettings::MaxDebugLogs))
    DebugLogs.erase(DebugLogs.begin(),
                    DebugLogs.end() - static_cast<std::ptrdiff_t>(RESettings::MaxDebugLogs));
}

void REMain::OnGUI() {
  // A phone shows only the test panel; the desktop shows the editing panels.
  if (engine::Device::Type() == engine::DeviceType::Handheld) {
    DrawLiveDevicePanel(static_cast<float>(engine::Device::ScreenWidth()),
                        static_cast<float>(engine::Device::ScreenHeight()), false);
    // "Play!" waits for its uploads there too.
    DrawQuitQuestion();
    return;
  }
  DrawDesktopPanels();
}

// Windows open on the spot, while Save, Load and Test are queued for Update, so they do not run in
// the middle of a draw pass.
void REMain::DrawToolbox() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  gui.BeginArea({0, 0, static_cast<float>(RESettings::ToolboxWidth), h}, true);
  if (gui.Button(nullptr, "New Seg."))
    BaseWindow::GetWindow<CreateSegmentDialog>()->Open();
  if (gui.Button(nullptr, "New Tile")) {
    auto* dialog = BaseWindow::GetWindow<CreateTileDialog>();
    // Cleared so that a segment set on the dialog by an earlier use does not carry over.
    dialog->SegmentToAddTo = nullptr;
    dialog->Open();
  }
  gui.Space(24);
  if (gui.Button(nullptr, "Save"))
    PendingGUIOperations.push_back([this] { Save(TempFileName, true); });
  if (gui.Button(nullptr, "Load"))
    PendingGUIOperations.push_back([this] { Load(TempFileName); });
  gui.Space(24);
  if (gui.Button(nullptr, "Coin Sett."))
    BaseWindow::GetWindow<GlobalCoinSettingsWindow>()->Open();
  gui.Space(24);
  if (gui.Button(nullptr, "Segments"))
    BaseWindow::GetWindow<SegmentExplorerWindow>()->Open();
  if (gui.Button(nullptr, "Tiles"))
    BaseWindow::GetWindow<TileExplorerWindow>()->Open();
  gui.Space(24);
  if (gui.Button(nullptr, "Test"))
    PendingGUIOperations.push_back([this] { StartTest(); });
  gui.Space(24);
  if (gui.Button(nullptr, "Logs"))
    BaseWindow::GetWindow<DebugLogWindow>()->Open();
  gui.EndArea();
}

}  // namespace DazIvoz
