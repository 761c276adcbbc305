#pragma once
// A camera pose behind the menus: position, rotation (Euler degrees) and a field of view
// that no camera move applies. The presets are the poses the menus and the run's set-up
// choose from.

#include "platform/core/math/Vector3.h"

class CutsceneCameraTransform {
 public:
  engine::Vector3 CamPosition;
  engine::Vector3 CamRotation;
  float CamFOV = 34.71f;

  static const CutsceneCameraTransform KDV2_MAINMENU;
  static const CutsceneCameraTransform MAIN_MENU_FIRST_PLAY;
  static const CutsceneCameraTransform KDV2_STORE;
  static const CutsceneCameraTransform KDV2_MORECOINS;
  static const CutsceneCameraTransform KDV2_OPTIONS;
  static const CutsceneCameraTransform KDV2_COSTUMES;
  static const CutsceneCameraTransform KDV2_MISSIONS;
  static const CutsceneCameraTransform KDV2_ACHIEVEMENTS;
};

// Marks an object of a cut-scene; it does nothing itself.
#include "platform/core/Component.h"
class CutsceneAnimationObject : public engine::Component {};
