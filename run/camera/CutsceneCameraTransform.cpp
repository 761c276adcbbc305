/*
 * Fills the named menu poses once, as constants, through a small local helper. Other code picks
 * one by name and hands it to the run controller's camera moves, which read the position and
 * rotation. The values come from function calls at start-up, so a static initialiser in another
 * source file cannot count on them being filled yet.
 */
#include "run/camera/CutsceneCameraTransform.h"

using engine::Vector3;

namespace {
// Position and rotation have the same type, so swapping them still compiles and gives a wrong
// pose.
CutsceneCameraTransform Pose(Vector3 position, Vector3 rotation, float fov) {
  CutsceneCameraTransform pose;
  pose.CamPosition = position;
  pose.CamRotation = rotation;
  pose.CamFOV = fov;
  return pose;
}
}  // namespace

const CutsceneCameraTransform CutsceneCameraTransform::KDV2_MAINMENU =
    Pose({4.96f, 1.44f, -6.7f}, {9.18f, 280.6f, 0.231f}, 45.0f);
// Holds the same numbers as KDV2_MAINMENU but on its own, so a change to one leaves the other as
// it is.
const CutsceneCameraTransform CutsceneCameraTransform::MAIN_MENU_FIRST_PLAY =
    Pose({4.96f, 1.44f, -6.7f}, {9.18f, 280.6f, 0.231f}, 45.0f);
const CutsceneCameraTransform CutsceneCameraTransform::KDV2_STORE =
    Pose({0.23f, 0.58f, -1.5f}, {17.0f, 134.0f, 0.0f}, 34.71f);
const CutsceneCameraTransform CutsceneCameraTransform::KDV2_MORECOINS =
    Pose({0, 0, 0}, {0, 0, 0}, 34.71f);
const CutsceneCameraTransform CutsceneCameraTransform::KDV2_OPTIONS =
    Pose({0.1f, 0.71f, 0.33f}, {14.0f, 180.0f, 0.0f}, 34.71f);
const CutsceneCameraTransform CutsceneCameraTransform::KDV2_COSTUMES =
    Pose({0.2563308f, 0.4140425f, -1.957166f}, {15.0f, 245.0f, 0.0f}, 34.71f);
// A yaw of -58 is the same heading as 302.
const CutsceneCameraTransform CutsceneCameraTransform::KDV2_MISSIONS =
    Pose({-0.25f, 0.416f, -1.48f}, {28.0f, -58.0f, -1.481f}, 34.71f);
const CutsceneCameraTransform CutsceneCameraTransform::KDV2_ACHIEVEMENTS =
    Pose({-0.72f, 0.55f, -1.2f}, {27.0f, 243.0f, -1.2f}, 34.71f);
