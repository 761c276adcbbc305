/*
 * The main camera is looked up once, in Start, so one that becomes main later is not followed.
 */
#include "foundation/widgets/BillboardPlane.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void BillboardPlane::Start() {
  m_Transform = &transform();
  if (engine::Camera* cam = engine::Camera::main()) {
    CameraTransform = &cam->transform();
    camera_ = &cam->gameObject();
  } else {
    engine::Console::Error("BillboardPlane on '" + name() + "': no main camera to face");
  }
}

void BillboardPlane::Update() {
  if (m_Transform == nullptr || CameraTransform == nullptr || !camera_)
    return;
  // LookAt sets the rotation afresh each frame, so the quarter turn has to come after it and does
  // not add up.
  m_Transform->LookAt(CameraTransform->position());
  m_Transform->Rotate(rotated ? engine::Vector3(90, 0, 0) : engine::Vector3(0, 0, 90));
}
