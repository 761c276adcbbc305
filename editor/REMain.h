#pragma once
// The level editor's controller: it owns the level being edited (the master lists of
// every tile and segment), writes them as the run's two level files, reads them back and
// exchanges them with the level server. The game scene reads only its test flags
// (RETestFlags, which it inherits), which say whether the run is a test of the editor's
// level and how fast it goes.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/kit/RELog.h"
#include "editor/kit/REScopedSubscription.h"
#include "editor/models/RESegmentInstance.h"
#include "editor/models/RETileData.h"
#include "editor/nodes/REEditorHost.h"
#include "editor/nodes/REKeys.h"
#include "editor/nodes/RESegmentLayout.h"
#include "editor/nodes/RETileInstance.h"
#include "editor/server/REUploadWait.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"
#include "platform/gui/Gui.h"
#include "platform/render/Gizmos.h"
#include "run/track/leveldata/LevelJson.h"
#include "shared/seams/editor/RETestFlags.h"

class csSmoothFollow;
namespace engine {
class Camera;
}  // namespace engine

namespace DazIvoz {

class RESelectableObject;

class REMain : public engine::Component,
               public RETestFlags,
               public REEditorHost,
               public engine::PostRenderDrawer {
 public:
  static inline const std::string TempFileName = "tempeditorfile";
  static inline const std::string LevelDataFileName = "Assets/Resources/JSON/LevelData/ServerData";
  static inline const std::string TestingFileName = "testingeditorfile";
  static inline const std::string TilesFileEnding = "_tiles.json";
  static inline const std::string SegmentsFileEnding = "_segments.json";

  static REMain* Instance;
  static std::vector<RELog> DebugLogs;
  // Every entry ever added to DebugLogs, the dropped ones too: the log window follows
  // the newest by it, as the list's length stops changing once it is full.
  static std::uint64_t DebugLogsAdded;

  std::vector<std::shared_ptr<RESegmentInstance>> m_MasterSegments;
  std::vector<std::shared_ptr<RETileData>> m_MasterTiles;
  bool m_HasEverDownloaded = false;
  engine::DateTime m_LastUpdateTime;

  // The first master tile of that exact name, or null.
  std::shared_ptr<RETileData> GetTileByName(const std::string& name) const;
  std::shared_ptr<RESegmentInstance> GetSegmentByName(const std::string& name) const;

  // A new item under the name ("New Tile N" / "New Segment N" without one), saved and
  // uploaded. A name in use, or one the level files cannot hold, is refused: null.
  std::shared_ptr<RETileData> CreateNewTile(const std::string& name = {});
  std::shared_ptr<RESegmentInstance> CreateNewSegment(const std::string& name = {});
  // Takes the tile out of the level, and out of every segment that names it (those
  // segments become dirty), so no saved segment names a tile the files lack.
  void DeleteTile(const std::shared_ptr<RETileData>& tile);
  void DeleteSegment(const std::shared_ptr<RESegmentInstance>& segment);

  // Writes both files of the stem; with upload, sends every dirty segment, then every
  // dirty tile. An item stays dirty until the server confirms it.
  void Save(const std::string& stem, bool upload = true);
  // Adds the items of both files of the stem to the master lists.
  void Load(const std::string& stem);
  // Asks the level server for the whole level.
  void Load();

  // Each reports whether the item entered the master lists. A tile whose name is held
  // already is dropped; a segment replaces a saved one of its name, but not one with
  // unsaved edits.
  bool ParseTile(const LevelValue& node);
  bool ParseSegment(const std::string& name, const LevelValue& node);
  bool ParseSegment(const LevelValue& node) { return ParseSegment({}, node); }

  void OnTileLoad(const std::string& name, const std::string& json);
  void OnSegmentLoad(const std::string& name, const std::string& json);
  void OnRenameSuccess(const std::string& oldName, const std::string& newName, bool isTile);
  void OnDeleteResponse(const std::string& name, bool isTile);

  // Hands the level to a test run: saves with upload and, once the level server has
  // taken every upload (LeaveOnceSaved), clears the server callbacks, turns testing mode
  // on and loads the game scene. The new editor that a return from the run starts
  // downloads the level again, so what the server lacks would be lost.
  void StartTest();

  static void ResetStatics();

  // The editor scene: deferred GUI work, the workspace and selection, the frame step and
  // the GUI pass (REMainScene.cpp).
  // Work queued from the GUI pass, run at the start of the next frame, the most recently
  // queued first.
  std::vector<std::function<void()>> PendingGUIOperations;
  std::vector<std::shared_ptr<RESegmentInstance>> m_WorkspaceSegments;
  std::vector<std::shared_ptr<RETileData>> m_WorkspaceTiles;
  std::vector<std::shared_ptr<REBaseInstance>> m_SelectedHierarchyObjects;
  bool RequiresRefresh = false;
  bool HasInteractedWithGUILastFrame = false;
  // Set while the editor asks whether to save before quitting.
  bool m_ConfirmingQuit = false;
  // The uploads of the latest save.
  std::shared_ptr<REUploadBatch> m_LastSave;
  // How the editor leaves after a save: "Save and Quit", or "Test" and "Play!".
  enum class Departure { Quit, Test };
  // Saves with upload, then leaves once the save's uploads are answered, all confirmed;
  // it waits m_UploadWaitLimit at most (longer than a transfer may take). Otherwise the
  // editor stays, saying why. Nothing while another departure waits.
  void LeaveOnceSaved(Departure departure);
  std::chrono::milliseconds m_UploadWaitLimit{40000};
  REUploadWait m_UploadWait;
  Departure m_Departure = Departure::Quit;
  // Why the last departure did not go, shown in its window until dismissed.
  std::string m_DepartureProblem;
  // Whether the quit question or a departure's window shows, and where it stands;
  // windows that open keep off it.
  bool ShowsQuitQuestion() const;
  static engine::gui::Rect QuitQuestionRect();

  void RunPendingGUIOperations();
  void AddToWorkspace(const std::shared_ptr<RESegmentInstance>& segment);
  void AddToWorkspace(const std::shared_ptr<RETileData>& tile);
  // Adds the tile to the one selected segment; nothing unless exactly one segment is.
  void AddToSegment(const std::shared_ptr<RETileData>& tile);
  // A new tile, added to the segment when there is one.
  std::shared_ptr<RETileData> CreateNewTileInSegment(
      const std::shared_ptr<RESegmentInstance>& segment, const std::string& name);
  void RemoveFromWorkspace(const std::shared_ptr<RESegmentInstance>& segment);
  void RemoveFromWorkspace(const std::shared_ptr<RETileData>& tile);
  void SetSelectedHeirarchyObject(const std::shared_ptr<REBaseInstance>& object);
  void UnselectObjectIfSelected(const REBaseInstance* object);
  void UnselectAllObjects();
  bool IsObjectSelected(const REBaseInstance* object) const;
  // The one selected segment, or null.
  std::shared_ptr<RESegmentInstance> SelectedSegment() const;
  void UpdateGrid(float deltaTime);

  // The nodes the 3D view shows: one layout per workspace segment, one node per loose
  // tile, all under one root object (REMainNodes.cpp).
  std::vector<std::unique_ptr<RESegmentLayout>> m_SegmentLayouts;
  std::vector<std::unique_ptr<RETileInstance>> m_LooseTileNodes;
  RESegmentLayout* LayoutOf(const RESegmentInstance& segment) const;
  // What shows the object in the 3D view and the inspector: a segment's layout, else the
  // object itself (null for a segment outside the workspace).
  REBaseInstance* ShownNodeOf(REBaseInstance* object) const;
  // The workspace side by side along x: the segments, then the loose tiles.
  void RelayoutWorkspace();
  // Selection of a node owned by its parent's list: held without ownership.
  void SetSelectedHeirarchyObject(REBaseInstance& node) override;
  void UnselectObjectIfSelected(REBaseInstance& node) override;
  bool IsObjectSelected(const REBaseInstance& node) const override;
  // Unselects every node held without ownership, before a list of nodes is dropped (the
  // children of a dropped node would otherwise stay selected and dangle).
  void DropNodeSelection();
  void QueueGUIOperation(std::function<void()> operation) override;
  // This frame's keys from the platform input; none count while a text field has them.
  static REKeys ReadKeys();
  void UpdateSelectedNodes(float dt, const REKeys& keys);
  void OnGUI();
  void DebugLogCallback(const engine::LogEntry& entry);

  // --- The desktop panels and the live-device panel (REMainPanels.cpp).
  // Set while some segment's poly window is above the warning limit.
  bool m_PolyWarning = false;
  // The desktop's GUI pass: toolbox, hierarchy, the selection's inspector, the poly
  // warning, the live-device panel in a corner of its own, then the windows.
  void DrawDesktopPanels();
  // Whether the mouse is over the hierarchy column.
  bool DrawHierarchy();
  void DrawInspectorWindow(REBaseInstance* object);
  void DrawPolyCountWarning();
  // The panels a window opens off while it can: the live-device corner, and the
  // inspector while something is selected.
  std::vector<engine::gui::Rect> FixedPanelRects() const;
  // The frame step's poly window: each workspace segment's heaviest run of tiles,
  // stored (and the segment dirty) when it changed.
  void UpdatePolyWindow();
  // Download, the test speed bar and "Play!", laid out over width by height from the
  // top left of where it is drawn; `compact` stacks them for the desktop's corner.
  void DrawLiveDevicePanel(float width, float height, bool compact);

  // The orbiting camera, the mesh pick and the gizmos drawn after the camera renders
  // (REMainCamera.cpp).
  engine::Handle<engine::Camera> m_MainCamera;
  engine::Handle<csSmoothFollow> m_SmoothFollowCamera;
  engine::Handle<engine::GameObject> m_CameraTarget;
  engine::Vector3 m_CameraTargetPosition;
  engine::Vector3 m_CameraTargetTargetPosition;
  float m_CameraZoom = 1.0f;
  float m_CameraHeight = 1.0f;
  // A mesh pick waiting for the next frame.
  engine::Handle<RESelectableObject> m_ScheduledSelectableObj;
  void InitCameraSettings();
  // The camera step with this frame's keys and wheel notches.
  void UpdateCamera(float dt, const REKeys& keys, float wheel);
  void SetCameraTarget(engine::Vector3 position) { m_CameraTargetTargetPosition = position; }
  void ScheduleSelectHeirarchyObject(RESelectableObject& pick);
  // Selects the scheduled pick unless the last GUI pass had the mouse; clears both.
  void ApplyScheduledSelection();
  // A left click on the 3D view: the pick component of the nearest collider under the
  // mouse hears of it.
  void PickUnderMouse();
  void OnPostRender() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Downloaded();
  std::string ConstructSegmentsFile() const;
  std::string ConstructTilesFile() const;
  void InitDebugLogging();
  void StopDebugLogging();
  void DrawToolbox();
  // The quit question, or the window of a departure waiting for its uploads or of one
  // that did not go.
  void DrawQuitQuestion();
  // Leaves once the waited-for save is through; stops waiting on a failure or the limit.
  void UpdateDeparture();
  // The test run's half of StartTest, once the level is on the server.
  void HandOverToTestRun();

  engine::InstanceClaim<REMain> claim_{Instance, this};
  REScopedSubscription<std::string, std::string> tileLoad_;
  REScopedSubscription<std::string, std::string> segmentLoad_;
  REScopedSubscription<std::string, std::string, bool> renameSuccess_;
  REScopedSubscription<std::string, bool> deleteResponse_;
  int logSink_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  int guiDrawer_ = 0;
};

}  // namespace DazIvoz
