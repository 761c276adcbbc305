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
#include "run/camera/CutsceneCameraTransform.h"
#include "run/camera/csSmoothFollow.h"
#include "run/enums/KDObstacleType.h"
#include "run/enums/PowerUpType.h"
#include "run/track/TrackTemplates.h"

class GamePlayer;
class stCell;

class csVellDash : public engine::Component {
 public:
  // The scene's run controller; null before it woke and after it went.
  static csVellDash* Instance() { return _Instance; }

  csVellDash() = default;

  // The scene's player controller, set by whoever builds the scene. A handle, so a player
  // that goes first reads as none rather than dangling.
  engine::Handle<GamePlayer> m_GamePlayer;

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
  // effects switch of the options). The live cells come with the track streaming;
  // until then there is nothing to mute.
  void MuteObstacles(bool mute);

  // The live cells in track order, rearmost first. The chain owns them.
  std::vector<std::shared_ptr<stCell>> m_cells;
  // The rearmost live cell of the scene's controller; none without either.
  static stCell* FirstCell();

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<csVellDash> claim_{_Instance, this};

  static csVellDash* _Instance;
};
