/*
 * Collects compile-time numbers, flags and texts for the run, grouped by theme, with two small
 * functions for the version text and the gem switch. Everything is static, so no object is needed
 * and nothing changes while the game runs. A new value takes effect only in code that names the
 * constant and has been rebuilt. Many entries work as pairs or ordered steps, so check a value's
 * neighbours before changing it.
 */
#pragma once
// The run's named tuning constants and the version text. The run uses most of these as
// literals; this is the single place their names live.

#include <array>
#include <string>
#include <string_view>

#include "shared/enums/CellEnums.h"

class GameConstants {
 public:
  // Power-ups and pick-ups
  static constexpr float MinTimeBetweenPowerups = 9.0f;
  static constexpr float TimeBetweenHelmets = 5.0f;
  static constexpr float HelmetLength = 30.0f;
  static constexpr float TimeBeforePowerupSpawn = 25.0f;
  // Chances in this class are written on different scales: 15, 35 and 100 here, but 0.2 and 0.25
  // for some cells and coins. Look at how a reader compares a chance before copying a value from
  // one to another.
  static constexpr float GlobalPowerupChance = 15.0f;
  static constexpr float GlobalPowerupChanceHighSpeed = 35.0f;
  static constexpr float GlobalLetterChance = 100.0f;
  static constexpr float GlobalMysteryBoxChance = 40.0f;
  static constexpr float MinMysteryBoxChance = 0.0f;
  // Upper end of the range that starts at MinMysteryBoxChance; keep it at or above that 0.
  // GlobalMysteryBoxChance, at 40, lies outside this range.
  static constexpr float MaxMysteryBoxChance = 30.0f;
  static constexpr float TimeTillMaxMysteryBox = 600.0f;
  static constexpr float PowerupPickupDistance = 1.0f;
  static constexpr float PowerupMinSpeed = 0.4f;
  static constexpr float PowerupSpeedAdjustRateSlow = 0.8f;
  static constexpr float PowerupSpeedAdjustRateFast = 0.3f;
  // The range from 0.4 to 2.0 starts at the same value as MinSpeed but ends well above MaxSpeed.
  // The two minimums are separate constants, so changing one does not move the other.
  static constexpr float PowerupMaxSpeed = 2.0f;
  static constexpr float PowerupHeight = 0.3f;
  static constexpr float MagnetDistance = 10.0f;

  // Economy
  static constexpr int PricePerMissionStar = 2500;
  static constexpr int CoinsForFriendsRun = 250;
  // Gem and coin packs each grow with their number, from 25 to 700 gems and from 7000 to 1100000
  // coins.
  static constexpr int GemPack1Amount = 25;
  static constexpr int GemPack2Amount = 110;
  static constexpr int GemPack3Amount = 300;
  static constexpr int GemPack4Amount = 700;
  static constexpr int CoinPack1Amount = 7000;
  static constexpr int CoinPack2Amount = 40000;
  static constexpr int CoinPack3Amount = 180000;
  static constexpr int CoinPack4Amount = 495000;
  static constexpr int CoinPack5Amount = 1100000;

  // Glider
  static constexpr int MaxGliderTap = 16;
  static constexpr int MaxGliderLevel = 1;
  static constexpr float GliderTapDropSpeed = 0.1f;

  // Speed and movement
  static constexpr float MinSpeed = 0.4f;
  // Twice MinSpeed. An even climb from 0.4 to 0.8 over the 120 of TimeTillMaxSpeed would gain
  // about 0.0033 per unit of time.
  static constexpr float MaxSpeed = 0.8f;
  static constexpr float TimeTillMaxSpeed = 120.0f;
  // Far outside the range from MinSpeed to MaxSpeed; clamping it to that range would cut 4.0 to
  // 0.8.
  static constexpr float SprintSpeed = 4.0f;
  static constexpr float SensitivityLowest = 0.1f;
  static constexpr float ActionMaxTimeAllowed = 0.4f;
  static constexpr float StartPosZ = -5.8f;
  // A compile-time false: a branch that tests it is never taken, though ordinary code inside must
  // still compile.
  static constexpr bool CanStumble = false;
  static constexpr float STUMBLE_DISTANCE = 0.2f;
  static constexpr float PlayerBaseHeight = 0.0f;
  static constexpr float PlayerFlyingHeight = 0.25f;
  static constexpr float TiltRange = 1.5f;
  static constexpr float TiltSpeed = 6.0f;
  static constexpr float TiltSpeedIncrease = 0.1f;
  static constexpr float TiltLerpSpeed = 1.5f;
  static constexpr float JumpSpeedMod = 1.3f;
  // Negative is downward, against the positive jump force. Taken as a launch speed of 3.84 under
  // this pull, the rise lasts 3.84 / 7.38, about 0.52, and peaks near 1.0. Falling back from there
  // at -5.4 takes about 0.61, so the descent is slower than the rise. Changing any one of the
  // three alters height or timing.
  static constexpr float PlayerJumpGravity = -7.38f;
  static constexpr float PlayerFallGravity = -5.4f;
  static constexpr float PlayerJumpForce = 3.84f;
  static constexpr float MinCeilingDistance = 0.01f;
  static constexpr float SlideMultiplier = 1.63f;
  static constexpr float SMOOTH_START_HEIGHT = 0.89f;
  static constexpr float Hill_Down_Offset = -10.0f;

  // Camera
  static constexpr float CameraStartDamping = 2.0f;
  // This pair rises from 2 to 5, while the distance damping pair below falls from 100 to 6.
  static constexpr float CameraEndDamping = 5.0f;
  static constexpr float CameraNormalDistance = 4.0f;
  // Equal to the normal distance, so switching between the two moves nothing until one of them
  // changes.
  static constexpr float CameraChaseDistance = 4.0f;
  static constexpr float CameraDistanceStartDamping = 100.0f;
  static constexpr float CameraDistanceEndDamping = 6.0f;
  static constexpr float CameraTargetOffsetForward = 0.4f;
  static constexpr float CameraTargetOffsetUp = 1.0f;
  static constexpr float CameraSlideDuck = -1.0f;
  // The deepest of the three ducks, ahead of slide at -1.0 and bridge at -0.8. Their damping
  // values keep the same ranking, 8, 5 and 3, so a deeper duck goes with a higher damping.
  static constexpr float CameraPipeDuck = -1.315f;
  static constexpr float CameraBridgeDuck = -0.8f;
  static constexpr float CameraHeightLevelSeperator = 0.28f;
  static constexpr float CameraHeightLevelUpDamping = 4.4f;
  static constexpr float CameraSlideDamping = 5.0f;
  static constexpr float CameraPipeDamping = 8.0f;
  static constexpr float CameraBridgeDamping = 3.0f;
  // Up and down have separate values, 4.4 against 2.4, so tune both when changing how height steps
  // feel.
  static constexpr float CameraHeightLevelDownDamping = 2.4f;
  static constexpr float CameraXLevelDamping = 8.0f;

  // Track
  static constexpr float CellSpacing = 39.99f;
  // Not interchangeable with CellSpacing, which is 39.99. The distance thresholds below are whole
  // multiples of 25: 250 is 10 tiles and 1500 is 60.
  static constexpr int DistancePerTile = 25;
  static constexpr int DistanceToDisplayCounter = 250;
  // Six cells at a spacing of 39.99 span 239.94, a little more than the 200 of
  // ObstacleSpawnDistance.
  static constexpr int MaxCells = 6;
  static constexpr int DistanceUntilSlideCells = 250;
  static constexpr int DistanceUntilCornerCells = 500;
  static constexpr int DistanceUntilSlideJumpCells = 750;
  static constexpr int DistanceUntilJunctionCells = 1000;
  // Shares 1000 with the junction threshold; the other cell thresholds climb in steps of 250, from
  // 250 to 1500. Changing one can reorder which kind comes first.
  static constexpr int DistanceUntilLeftRightCells = 1000;
  static constexpr int DistanceUntilDinosaurCells = 1250;
  static constexpr int DistanceUntilHardLeftRightCells = 1500;
  static constexpr float ChanceOfHardLeftRightCell = 0.2f;
  static constexpr float ScenerySpawnRate = 0.9f;
  static constexpr float TileBaseHeightRuin = -0.1f;
  static constexpr float TileBaseHeightBridge = 0.65f;
  static constexpr float ManholePopupSpeed = 2.0f;
  static constexpr float MountTimeBetweenSpawns = 1.0f;
  static constexpr float MountSpawnChance = 100.0f;

  // Obstacles
  static constexpr float ObstacleBrokenTileMinTimer = 0.425f;
  // The broken-tile range is 0.5 plus or minus 0.075, and the jump range below is centred on the
  // same 0.5 but only 0.01 wide each way. Keep each minimum below its maximum.
  static constexpr float ObstacleBrokenTileMaxTimer = 0.575f;
  static constexpr float ObstacleJumpMinTimer = 0.49f;
  static constexpr float ObstacleJumpMaxTimer = 0.51f;
  static constexpr float ObstacleSpawnDistance = 200.0f;
  static constexpr float ObstacleRemoveAfterDropDistance = 60.0f;
  static constexpr float ChavAttackDistance = 0.75f;
  static constexpr float ChavTileChance = 0.2f;
  static constexpr int ChavNumTilesToSpawn = 5;
  static constexpr float ChavMaxWidth = 0.27f;
  static constexpr float ChavBashFlightWidth = 0.5f;
  static constexpr int ChaserAmount = 3;
  // Independent of ChaserAmount, which stays 3 whatever this flag says.
  static constexpr bool RenderChasers = false;
  static constexpr float ChaserTime = 7.5f;

  // Coins
  static constexpr float CoinHeight = 0.5f;
  static constexpr float CoinLength = 0.44f;
  static constexpr float CoinWidth = 0.24f;
  static constexpr float CoinPickupDistance = 1.0f;
  static constexpr float CoinPickupDistanceY = 1.0f;
  static constexpr float RingCheckDistance = 0.45f;
  // Four times RingCheckDistance, so the Z limit is much the longest of the three.
  static constexpr float RingCheckDistanceZ = 1.8f;
  static constexpr float RingCheckDistanceY = 0.65f;
  static constexpr float CoinHeightRange = 0.075f;
  static constexpr float CoinHeightCurve = 10.0f;
  static constexpr float CoinHeightOffset = 0.0f;
  static constexpr float CoinHeightMultiplier = 0.4f;
  static constexpr float CoinSinMultiplier = 2.53f;
  static constexpr int CoinNumberPerSpawn = 4;
  static constexpr float CoinSpawnChance = 0.25f;
  // On a different scale from CoinSpawnChance just above: 15 here against 0.25 there.
  static constexpr float DoubleCoinChance = 15.0f;
  static constexpr float TripleCoinChance = 15.0f;
  static constexpr float CoinDualLaneChance = 0.35f;
  static constexpr int CoinNumberPerLaneSpawn = 10;
  static constexpr int CoinsSpawnedUntilDualLanes = 500;
  static constexpr float CoinDiagonalChance = 0.8f;
  static constexpr int CoinNumberPerDiagonalSpawn = 10;
  // Lower than the 500 for dual lanes, so a running coin count passes this mark first.
  static constexpr int CoinsSpawnedUntilDiagonal = 300;
  static constexpr float CoinCurveHeightJump = 1.25f;
  static constexpr float CoinCurveLengthJump = 1.0f;
  static constexpr float CoinCurveHeightRamp = 1.95f;
  static constexpr float CoinCurveOffsetStartRamp = 0.1f;
  static constexpr float CoinCurveOffsetEndRamp = 0.1f;
  static constexpr float CoinCurveLengthRamp = 1.6f;
  // The curves grow from jump to ramp to spring: heights 1.25, 1.95 and 5.3, lengths 1.0, 1.6 and
  // 2.5. Ramp and spring also have start and end offsets; the jump curve has none.
  static constexpr float CoinCurveHeightSpring = 5.3f;
  static constexpr float CoinCurveOffsetStartSpring = 0.2f;
  static constexpr float CoinCurveOffsetEndSpring = 0.2f;
  static constexpr float CoinCurveLengthSpring = 2.5f;

  // Animation, effects and revive
  static constexpr float AnimationSpeedJump = 1.0f;
  static constexpr float AnimationSpeedRun = 3.5f;
  static constexpr float AnimationSpeedSlide = 0.7f;
  static constexpr float AnimationSpeedAttack = 1.5f;
  static constexpr int ParticleSmokeAmount = 20;
  static constexpr float ResurrectionTime = 29.0f;
  static constexpr float ResurrectionTimeout = 4.0f;

  // Texts
  static constexpr std::string_view VideoStringRessurection = "ressurection";
  static constexpr std::string_view _BaseVersionNumber = "1.0.0";
  // The social platform's application id; no behaviour here reads it.
  static constexpr std::string_view FacebookAppID = "000000000000000";

  // Picks the version text at compile time; while false, VersionNumber returns _BaseVersionNumber.
  static constexpr bool CompileForAmazonAppStore = false;
  // The size is part of the type, so adding a cell means raising the 1 too.
  static constexpr std::array<enCellType, 1> TutorialCells{enCellType::Run};

  // The suffixed text is a literal of its own, so a version change has to be made both here and in
  // _BaseVersionNumber. The explicit std::string is needed because a string_view does not convert
  // to one implicitly.
  static std::string VersionNumber() {
    return CompileForAmazonAppStore ? "1.0.0.amzn" : std::string(_BaseVersionNumber);
  }
  // Constant true, with no setting behind it.
  static bool UsingGems() { return true; }
};
