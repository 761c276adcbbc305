// The editor's view: the follow camera orbiting a target that heads for the selection,
// zoomed with the arrows and the wheel; the mesh pick, applied a frame later when no
// panel had the mouse; and the gizmos the selection draws after the camera renders.
#include <algorithm>
#include <cmath>

#include "editor/REMain.h"
#include "editor/kit/RESelectableObject.h"
#include "editor/kit/RESettings.h"
#include "foundation/logging/TWDebug.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "run/camera/csSmoothFollow.h"

namespace DazIvoz {

namespace {

constexpr float kTargetSmoothing = 10.0f;
// Per wheel notch (Input::mouseScrollDelta counts notches). The factor the editor was
// first tuned with, -0.00003, was for a wheel axis in far finer units; on notches it
// moves the zoom by 0.003 % and the wheel seemed dead. A tenth per notch, scaled by the
// zoom itself as the arrows are, takes about seven notches to halve or double the view.
constexpr float kWheelZoom = -0.1f;
constexpr float kMinRate = 0.1f;
constexpr float kMinFactor = 0.01f;
constexpr float kMaxFollowDistance = 100.0f;

// A factor grows and shrinks in proportion to itself, so zooming feels the same near
// and far; it never reaches zero.
float Scaled(float factor, float input) {
  factor += input * std::max(factor, kMinRate);
  return factor <= kMinFactor ? kMinFactor : factor;
}

}  // namespace

void REMain::InitCameraSettings() {
  TWDebug::Log("InitCameraSettings");
  m_CameraZoom = 1.0f;
  m_CameraHeight = 1.0f;
  m_CameraTarget = engine::GameObject::Create("Camera Target");
  engine::Camera* camera = engine::Camera::main();
  m_MainCamera = camera;
  if (camera == nullptr) {
    engine::Console::Warning("REMain: the editor scene has no main camera to orbit with");
    return;
  }
  auto* follow = camera->gameObject().AddComponent<csSmoothFollow>();
  follow->SetNewTarget(&m_CameraTarget->transform());
  follow->MaxDistance = kMaxFollowDistance;
  follow->rotationDamping = RESettings::CameraRotationDamping;
  follow->heightDamping = RESettings::CameraHeightDamping;
  follow->distanceDamping = RESettings::CameraDistanceDamping;
  follow->height = RESettings::CameraDefaultHeight * m_CameraHeight;
  follow->TargetDistance = RESettings::CameraDefaultDistance * m_CameraZoom;
  m_SmoothFollowCamera = follow;
}

void REMain::UpdateCamera(float dt, const REKeys& keys, float wheel) {
  if (!m_SelectedHierarchyObjects.empty()) {
    engine::Vector3 sum;
    // A segment stands where its layout put its tiles; the segment itself is only data.
    for (const auto& object : m_SelectedHierarchyObjects)
      if (const REBaseInstance* shown = ShownNodeOf(object.get()))
        sum += shown->_GetWorldPosition();
    m_CameraTargetTargetPosition = sum / static_cast<float>(m_SelectedHierarchyObjects.size());
  }
  m_CameraTargetPosition = engine::Vector3::Lerp(
      m_CameraTargetPosition, m_CameraTargetTargetPosition, dt * kTargetSmoothing);
  engine::GameObject* target = m_CameraTarget.Get();
  if (target != nullptr) {
    target->transform().SetPosition(m_CameraTargetPosition);
    const float turn = RESettings::CameraRotationSpeed * dt;
    if (keys.Held(REKey::LeftArrow))
      target->transform().Rotate({0.0f, turn, 0.0f});
    if (keys.Held(REKey::RightArrow))
      target->transform().Rotate({0.0f, -turn, 0.0f});
  }

  float input = 0.0f;
  if (keys.Held(REKey::UpArrow))
    input -= dt;
  if (keys.Held(REKey::DownArrow))
    input += dt;
  if (!HasInteractedWithGUILastFrame)
    input += wheel * kWheelZoom;
  if (!keys.CommandControlHeld())
    m_CameraZoom = Scaled(m_CameraZoom, input);
  m_CameraHeight = Scaled(m_CameraHeight, input);

  csSmoothFollow* follow = m_SmoothFollowCamera.Get();
  if (follow != nullptr) {
    follow->height = RESettings::CameraDefaultHeight * m_CameraHeight;
    follow->TargetDistance = RESettings::CameraDefaultDistance * m_CameraZoom;
  }
  engine::Camera* camera = m_MainCamera.Get();
  if (camera == nullptr)
    return;
  if (!keys.TextFieldFocused) {
    if (engine::Input::GetKeyDown(engine::KeyCode::P))
      camera->orthographic = false;
    if (engine::Input::GetKeyDown(engine::KeyCode::O))
      camera->orthographic = true;
  }
  // Flat, the view is as tall as the perspective one where the target stands, so
  // zooming still brings the work nearer.
  const float behind = follow != nullptr ? std::min(follow->TargetDistance, follow->MaxDistance)
                                         : RESettings::CameraDefaultDistance * m_CameraZoom;
  const float above = RESettings::CameraDefaultHeight * m_CameraHeight;
  camera->orthographicSize = std::sqrt(behind * behind + above * above) *
                             std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
}

void REMain::ScheduleSelectHeirarchyObject(RESelectableObject& pick) {
  m_ScheduledSelectableObj = &pick;
}

void REMain::ApplyScheduledSelection() {
  const RESelectableObject* pick = m_ScheduledSelectableObj.Get();
  REBaseInstance* target = pick != nullptr ? pick->Target() : nullptr;
  if (!HasInteractedWithGUILastFrame && target != nullptr)
    SetSelectedHeirarchyObject(*target);
  m_ScheduledSelectableObj.Reset();
  HasInteractedWithGUILastFrame = false;
}

void REMain::PickUnderMouse() {
  if (!engine::Input::GetMouseButtonDown(0))
    return;
  const engine::Camera* camera = m_MainCamera.Get();
  if (camera == nullptr)
    return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit))
    return;
  if (auto* pick = hit.collider()->GetComponent<RESelectableObject>())
    pick->OnMouseDown();
}

void REMain::OnPostRender() {
  if (IsInTestingMode)
    return;
  // A copy: nothing a gizmo does may change the list while it is walked.
  const auto selected = m_SelectedHierarchyObjects;
  for (const auto& object : selected)
    object->_OnPostRender();
}

}  // namespace DazIvoz
