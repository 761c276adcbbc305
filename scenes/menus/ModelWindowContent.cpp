#include "scenes/menus/ModelWindowContent.h"

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "scenes/menus/MenuBuildKit.h"

namespace scenes::kit {

void BackdropAround(engine::GameObject* panel, const ModelWindow& window) {
  const float left = 30.0f, right = kWidth - 30.0f, bottom = 110.0f, top = kHeight - 110.0f;
  const float wl = window.x - window.w * 0.5f, wr = window.x + window.w * 0.5f;
  const float wb = window.y - window.h * 0.5f, wt = window.y + window.h * 0.5f;
  // First among the panel's widgets, so they draw behind whatever it already holds.
  const auto piece = [panel](const char* name, float l, float b, float r, float t) {
    if (r > l && t > b)
      Block(name, panel, (l + r) * 0.5f, (b + t) * 0.5f, r - l, t - b, kPanel)
          ->transform()
          .SetAsFirstSibling();
  };
  piece("BackdropTop", left, wt, right, top);
  piece("BackdropBottom", left, bottom, right, wb);
  piece("BackdropLeft", left, wb, wl, wt);
  piece("BackdropRight", wr, wb, right, wt);
}

MenuModelStage* StageBehind(engine::GameObject* holder, const ModelWindow& window, float unitsHigh,
                            engine::Color card) {
  MenuModelStage* stage = MenuModelStage::Create(holder);
  stage->StageUnitsHigh = unitsHigh;
  // Virtual pixels to stage units: the virtual screen's height is the screen's.
  const float perPixel = unitsHigh / kHeight;
  const engine::Vector3 at = holder->transform().localPosition();
  // A little over the window, so no seam of the street shows at its edges.
  stage->CardSize = {(window.w + 8.0f) * perPixel, (window.h + 8.0f) * perPixel};
  stage->CardCentre = {(window.x - at.x) * perPixel, (window.y - at.y) * perPixel};
  engine::GameObject* face = engine::GameObject::Create("Card", &stage->Models()->gameObject());
  face->AddComponent<engine::MeshFilter>(engine::Mesh::Box({1.0f, 1.0f, 1.0f}, "ModelCard"));
  auto material = std::make_shared<engine::Material>("ModelCard");
  material->SetColor(card);
  face->AddComponent<engine::MeshRenderer>(material);
  stage->Card = face;
  return stage;
}

}  // namespace scenes::kit
