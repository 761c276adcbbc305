#include "menus/MenuModelStage.h"

#include <cmath>
#include <numbers>

#include "platform/device/Device.h"
#include "platform/display/ScreenLayout.h"
#include "platform/render/Camera.h"

namespace {

constexpr float kTiny = 1e-6f;

}  // namespace

MenuModelStage* MenuModelStage::Create(engine::GameObject* widget) {
  engine::GameObject* go = engine::GameObject::Create("ModelStage", widget);
  auto* stage = go->AddComponent<MenuModelStage>();
  stage->MakeModels();
  return stage;
}

void MenuModelStage::Awake() {
  MakeModels();
}

void MenuModelStage::MakeModels() {
  if (models_ == nullptr)
    models_ = &engine::GameObject::Create("Models", &gameObject())->transform();
}

engine::Transform* MenuModelStage::Models() const {
  return models_;
}

void MenuModelStage::Place() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr || models_ == nullptr)
    return;
  engine::Transform& self = transform();
  const engine::Vector3 parents =
      self.parent() != nullptr ? self.parent()->lossyScale() : engine::Vector3::one();
  // A widget shrunk to nothing (a pop-up before it grows) shows no model either.
  if (std::fabs(parents.x) < kTiny || std::fabs(parents.y) < kTiny ||
      std::fabs(parents.z) < kTiny) {
    models_->SetLocalScale({});
    return;
  }
  self.SetLocalScale({1.0f / parents.x, 1.0f / parents.y, 1.0f / parents.z});

  // Widgets stand at their world x, y in design pixels; the camera counts screen pixels.
  const engine::Vector3 at = self.position();
  const float toScreenX = static_cast<float>(engine::Device::ScreenWidth()) /
                          static_cast<float>(engine::display::ScreenLayout::kDesignWidth);
  const float toScreenY = static_cast<float>(engine::Device::ScreenHeight()) /
                          static_cast<float>(engine::display::ScreenLayout::kDesignHeight);
  models_->SetPosition(camera->ScreenToWorldPoint({at.x * toScreenX, at.y * toScreenY, Depth}));
  models_->SetRotation(camera->transform().rotation());
  const float high =
      camera->orthographic
          ? 2.0f * camera->orthographicSize
          : 2.0f * Depth *
                std::tan(camera->fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
  const float unit = StageUnitsHigh > 0.0f ? high / StageUnitsHigh : 0.0f;
  models_->SetLocalScale({unit, unit, unit});
  if (engine::GameObject* card = Card.Get()) {
    // Behind the models the window looks wider, about the camera's axis rather than the
    // stage's middle: the card grows by the distance from the camera's eye.
    const engine::Vector3 eye = models_->InverseTransformPoint(camera->transform().position());
    const float grown = !camera->orthographic && eye.z < 0.0f ? 1.0f - CardBehind / eye.z : 1.0f;
    card->transform().SetLocalPosition({eye.x + (CardCentre.x - eye.x) * grown,
                                        eye.y + (CardCentre.y - eye.y) * grown, CardBehind});
    card->transform().SetLocalScale({CardSize.x * grown, CardSize.y * grown, 0.01f});
  }
}
