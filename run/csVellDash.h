#pragma once
// The run controller of the game scene. For now it holds what the segment manager needs
// of it: the scene's player controller, reached through the static Instance, which the
// controller sets when it wakes.

#include <array>
#include <memory>
#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "run/camera/CutsceneCameraTransform.h"
#include "run/camera/csSmoothFollow.h"
#include "run/track/TrackTemplates.h"
#include "shared/enums/CellEnums.h"
#include "shared/enums/KDObstacleType.h"
#include "shared/enums/PowerUpType.h"

namespace engine {
class Collider;
}
class GamePlayer;
class stCell;
class TWPowerupDefinition;

class csVellDash : public engine::Component {
 public:
  // The scene's run controller; null before it woke and after it went.
  static csVellDash* Instance() { return _Instance; }

  csVellDash() = default;

  // The scene's player controller, set by whoever builds the scene. A handle, so a player
  // that goes first reads as none rather than dangling.
  engine::Handle<GamePlayer> m_GamePlayer;

  // ---- start-up, the frame loop and the run's life cycle (csVellDashRun.cpp) ----
  // Texts of the local reminder notifications; the reminders pick from them.
  static constexpr std::array<const char*, 4> notifs{
      "You're missing out on the ride of your life!", "Get geared up for Tollwend!",
      "Make like a wheel and roll on over to Tollwend!", "Skid on over to Tollwend!"};
  // How many coins the pool holds from the start.
  static constexpr int kStartingCoins = 200;

  // Starts a run on the idle track.
  void StartNewGame();
  void CreatePlayer();
  // Lays the idle track afresh and starts a new run.
  void RunAgain();
  void ResetData();
  // Leaves the run and lays the idle track; the caller then shows the main menu.
  void EndGame();
  // Builds the selected car for the menus or a run, now or once this frame is over.
  void CreateCharacter(bool defer, bool fromMenu);
  engine::Routine CreateChar(bool fromMenu);
  // The transform of the obstacle whose body holds the position; none when no collider
  // is there at all.
  engine::Transform* CheckIfCollides(engine::Vector3 position);
  void StopObstacleSounds();
  void StopObstacleMovement();
  void PauseObstacleAudio(bool paused);
  static float ConvertRange(float fromStart, float fromEnd, float toStart, float toEnd,
                            float value);

  // ---- menu camera presets (csVellDashCamera.cpp) ----
  // The per-menu poses the scene fills in; only Missions is used.
  class MenuCameraTransforms {
   public:
    CutsceneCameraTransform MainMenu, Store, MoreCoins, Options, Costumes, Missions, Achievements;
  };
  MenuCameraTransforms MenuCamTransforms;
  engine::Handle<CameraAttachment> m_CameraTrail;  // not read

  // Tweens the main camera's local pose to the preset (ease-out); a second move replaces
  // a running one. The field of view is left alone.
  void ApplyCameraTransform(const CutsceneCameraTransform& preset, float time = 0.5f);
  // Puts the main camera on the preset's world pose now, or at the end of this frame.
  void ApplyInstantCameraTransform(const CutsceneCameraTransform& preset, bool deferred);
  engine::Routine LateCameraMove(CutsceneCameraTransform preset);

  // The theme's pack: the track's sky, set as the scene's sky each time the idle track is
  // built (the scene fills it; without one the camera's background shows).
  struct VellDashThemePack {
    std::shared_ptr<engine::Material> SkyboxMaterial;
  };
  VellDashThemePack HollywoodPack;

  // ---- track object templates (csVellDashTemplates.cpp) ----
  using VellDashObstacles = ::VellDashObstacles;
  using Powerups = ::VellDashPowerups;
  VellDashObstacles Obstacles;
  Powerups PowerupPrefabs;
  // The kinds a Random pick-up becomes.
  static constexpr std::array<PowerUpType, 3> randomPowerupsForSpawn{
      PowerUpType::Magnet, PowerUpType::ScoreMultiplier, PowerUpType::DoubleJump};

  // The pick-up template of a kind; none for kinds with no pick-up.
  const engine::ObjectTemplate* GetPowerupGameObject(PowerUpType kind) const;
  PowerUpType GetRandomPowerupIndexFromArray() const;
  // A pooled object of the kind's template (a random colour for the buses) at the
  // pool's default place; none for a value outside the table or an empty field.
  PoolingManager::Handle CreateMeshForObstacleType(KDObstacleType kind) const;
  // One of the four colour templates of a bus kind; none for any other kind.
  const engine::ObjectTemplate* GetRandomBus(KDObstacleType kind) const;
  // Pool warm-up: each makes and at once returns one object per template listed.
  void CreateBuses();
  void CreateInitialObstacles();
  void CreatePowerups();

  // Mutes or unmutes the sounds of every live obstacle and of the death rocket (the
  // effects switch of the options); the death rocket comes with the player.
  void MuteObstacles(bool mute);

  // ---- the cell chain (csVellDashCells.cpp) ----
  static constexpr int CELL_POS_BEFORE_REMOVE = 1;
  static constexpr int kNearCells = 6;       // cells that get models, coins and pick-ups
  static constexpr int kMaxQueuedTiles = 6;  // refill while at most this many are queued
  static constexpr int kMaxLiveCells = 6;    // ... and at most this many cells live
  static constexpr int kRefillAttempts = 100;
  static constexpr float kHillStep = 10.0f;
  // The live cells in track order, rearmost first. The chain owns them; everyone else
  // keeps a CellHandle.
  std::vector<std::shared_ptr<stCell>> m_cells;
  // The frame's walk over the cells (see Update); empty between frames.
  std::vector<std::shared_ptr<stCell>> m_cellsStepped;
  float timeSincePowerupSpawned = 0.0f;

  void CreateCells();
  // Makes the loaded theme's cell models ahead, as many of each as cells can hold.
  void WarmCellModels();
  void CreateNewCellsIfNeeded(bool ForceCreate);
  bool CreateNextCell(std::shared_ptr<stCell> previous, int count);
  void InitializeTile(const std::shared_ptr<stCell>& cell);
  void InitializeTileObstacles(const std::shared_ptr<stCell>& cell);
  void InitializeTilePowerups(const std::shared_ptr<stCell>& cell);
  void CreateCellModel(const std::shared_ptr<stCell>& cell);
  void CreateCoins(const std::shared_ptr<stCell>& cell);
  void CreateObstacles(const std::shared_ptr<stCell>& cell);
  void CreatePowerups(const std::shared_ptr<stCell>& cell);
  // The chance roll and the timer a tile's pick-up must pass; passing resets the timer.
  bool PassesPlacementGate(const TWPowerupDefinition& record);
  void CreateCoinsFromObstacle(const std::shared_ptr<stCell>& cell, engine::GameObject* parent,
                               engine::Vector3 position);
  void ClearUninitilized();
  void DestroyAndCreate();
  void DestroyAllCells();
  void CreateResurrectionCells();
  void RecreateCells();
  static void RecycleCell(stCell& cell);
  void RemoveNearbyObstacles();
  static void LinkCells(const std::vector<std::shared_ptr<stCell>>& cells, stCell* previous,
                        enCellDir direction);
  static bool IsStraightCell(const stCell& cell);
  static float GetCornerCellRotation(const stCell& cell, bool& left);
  static float GetApproxXScale(const PoolingManager::Handle& object);
  // Index of the player's cell in the chain; -1 when it is not in it.
  int PlayerCellIndex() const;
  // The rearmost live cell of the scene's controller; none without either.
  static std::shared_ptr<stCell> FirstCell();

  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<csVellDash> claim_{_Instance, this};
  // What CheckIfCollides's sphere touched; kept, as it asks many times a frame.
  std::vector<engine::Collider*> overlaps_;

  static csVellDash* _Instance;
};
