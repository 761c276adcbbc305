#pragma once
// On every car: the hover helmet (a consumable spent with a double tap; the car hovers for
// 30 s and a crash costs the helmet instead of the run) and the magnet helmet shown while
// the magnet power-up runs. The footballer's car also hides a part of its own at set-up.
//
// The car's parts are named in its template and found among the car's children when the
// run sets the controller up, since a template builds its components before its children.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

class HelmetController : public engine::Component {
 public:
  static constexpr float kHelmetSeconds = 30.0f;

  // The parts, by name in the template (settings of the same names).
  std::string HelmetBoneName, HatHairName, carRendererName, hoverParticlesName;

  engine::Handle<engine::GameObject> HelmetBone;
  engine::Handle<engine::GameObject> HatHair;  // hidden while the magnet helmet shows
  engine::Handle<engine::GameObject> MagnetHelmet;
  std::shared_ptr<engine::Mesh> hoverMesh;  // the car while hovering, when it has one
  std::shared_ptr<engine::Mesh> driveMesh;  // the car otherwise
  engine::Handle<engine::SkinnedMeshRenderer> carRenderer;
  engine::Handle<engine::GameObject> hoverParticles;
  bool isActive = false;        // the hover helmet is on
  bool isMagnetActive = false;  // the magnet helmet is on

  // Hangs both helmets under the bone, hidden; the run may use helmets from now on.
  virtual void Setup(engine::GameObject* Helmet, engine::GameObject* magnetHelmet,
                     engine::Transform* kvrBoy);
  // Spends a helmet and starts the hover; false when none was spent.
  bool ShowHelmet();
  void ShowHelmetForMegaRamp();
  // Counts the hover down; true in the call in which it ran out.
  bool UpdateHelmet(float dT);
  void HideHelmet();
  void ShowMagnetHelmet();
  void HideMagnetHelmet();
  bool IsActive() const { return isActive; }
  bool IsMagnetActive() const { return isMagnetActive; }

 protected:
  // Finds the named parts among the car's children, once.
  void FindParts();

 private:
  void StartHover();
  bool partsFound_ = false;
};

// The footballer's car: the same helmets, and one part of the car hidden.
class HelmetControllerFootballer : public HelmetController {
 public:
  std::string OptionalItemToDisableName;
  engine::Handle<engine::GameObject> OptionalItemToDisable;

  void Setup(engine::GameObject* Helmet, engine::GameObject* magnetHelmet,
             engine::Transform* kvrBoy) override;
  // Hides the part; the menus' car does it too.
  void HideOptionalItem();
};
