#pragma once
// The editor's constants, colours and the global coin settings that every coin set
// reads. A change of the coin settings is announced on OnCoinSettingsChanged; the coin
// models hold scoped subscriptions to it, so a model that is gone hears nothing.

#include <algorithm>

#include "platform/core/Event.h"
#include "platform/graphics/Color.h"

namespace DazIvoz {

class RESettings {
 public:
  // Workspace items stand side by side along x, two tiles' widths apart.
  static constexpr float WorkspaceSlotWidth = 79.98f;
  // Wide enough for a coin set's row under an obstacle, "Coin Set (x.x, y.y, z.z)" three
  // levels in, in the editor font; 240 clipped the rows of coins.
  static constexpr int HierarchyWidth = 280;
  // Wide enough for the editor font's widest rows ("Create New Tile" beside "Add
  // Existing Tile", both spawn fields); 270 clipped them.
  static constexpr int InspectorWidth = 300;
  static constexpr int InspectorHeight = 700;
  // The highest an inspector's header may stand: below the live-device corner (8 from the
  // top, 100 tall, and a gap), which stays in reach on a short screen.
  static constexpr float InspectorHighestTop = 116.0f;
  static constexpr int HeirarchyTabSize = 20;
  // Wide enough for "Coin Sett." in the editor font; 75 clipped most of the labels.
  static constexpr int ToolboxWidth = 96;
  static constexpr int WindowHeaderHeight = 32;
  static constexpr int ExplorerWidth = 270;
  static constexpr int ExplorerHeight = 400;
  static constexpr int DialogWidth = 400;
  static constexpr int DialogHeight = 150;
  static constexpr int CoinDialogWidth = 200;
  static constexpr float CameraHeightDamping = 20.0f;
  static constexpr float CameraDistanceDamping = 20.0f;
  static constexpr float CameraRotationDamping = 20.0f;
  static constexpr float CameraDefaultHeight = 30.0f;
  static constexpr float CameraDefaultDistance = 30.0f;
  static constexpr float CameraRotationSpeed = 140.0f;
  static constexpr float CameraZoomSpeed = 1.0f;
  static constexpr float ObjectMoveSpeedZ = 8.0f;
  static constexpr float ObjectMoveSpeedY = 2.0f;
  static constexpr float ObjectMoveSpeedX = 4.0f;
  static constexpr float ObjectMoveSpeedRot = 50.0f;
  static constexpr float LaneWidth = 1.5f;
  static constexpr int PolyCountWarning = 25000;
  static constexpr int PolyCountError = 30000;
  static constexpr int NumTilesToCheckForLimits = 6;
  static constexpr float GridStepDefault = 1.5f;
  static constexpr int MaxDebugLogs = 5000;

  static float Gridstep;
  static engine::Color GridColor;
  static engine::Color LineObstaclePositionColor;
  static engine::Color BoundsColor;

  static float CoinHeightCurve;
  static float CoinLength;
  static int CoinNumberPerSpawn;
  static engine::Event<> OnCoinSettingsChanged;

  // What the coin settings window sets: the values, then the announcement. A set needs
  // at least one coin per spawn to have a first coin, so a lower count is raised to 1.
  static void SetCoinSettings(float heightCurve, float length, int numberPerSpawn);

  // The inspector's height, header included, on a screen that tall: it stands on the
  // bottom edge, and on a short screen it is shorter, its body scrolling.
  static float InspectorHeightOn(float screenHeight) {
    return std::clamp(screenHeight - InspectorHighestTop, 0.0f,
                      static_cast<float>(InspectorHeight));
  }

  static void ResetStatics();
};

}  // namespace DazIvoz
