// The car templates' helmet and jetpack controllers and the jetpack's flames, as the
// component factory builds them: each keeps the names of the parts its entry gives and
// finds them when the run sets it up.

#include <string>

#include "platform/templates/ComponentFactory.h"
#include "run/powerups/HelmetController.h"
#include "run/powerups/JetpackController.h"

namespace {

using engine::GameObject;
using engine::TemplateComponent;

// A missing key and a value that is not a string both give an empty name, so an entry may leave
// parts out. The type is tested before get so that a number or a list is never converted.
std::string Name(const TemplateComponent& entry, const char* key) {
  const auto it = entry.settings.find(key);
  return it != entry.settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes the base class, so the footballer's controller is filled by the same four reads.
void ReadHelmet(HelmetController& helmet, const TemplateComponent& entry) {
  helmet.HelmetBoneName = Name(entry, "HelmetBone");
  helmet.HatHairName = Name(entry, "HatHair");
  helmet.carRendererName = Name(entry, "carRenderer");
  helmet.hoverParticlesName = Name(entry, "hoverParticles");
}

}  // namespace

// Each function registered here adds its component to the object being built and stores names
// only, as the children they refer to do not exist yet. Registration has to come before a template
// with one of these components is built.
void RegisterPowerupComponents() {
  using engine::ComponentFactory;
  ComponentFactory::Register("HelmetController", [](GameObject& o, const TemplateComponent& e) {
    ReadHelmet(*o.AddComponent<HelmetController>(), e);
  });
  ComponentFactory::Register("HelmetControllerFootballer",
                             [](GameObject& o, const TemplateComponent& e) {
                               auto* helmet = o.AddComponent<HelmetControllerFootballer>();
                               ReadHelmet(*helmet, e);
                               helmet->OptionalItemToDisableName = Name(e, "OptionalItemToDisable");
                             });
  ComponentFactory::Register("JetpackController", [](GameObject& o, const TemplateComponent& e) {
    auto* jetpack = o.AddComponent<JetpackController>();
    jetpack->JetpackBoneName = Name(e, "JetpackBone");
    jetpack->CapeName = Name(e, "Cape");
  });
  // This one belongs to the jetpack's template, not the car's; JetpackController::Setup looks for
  // it there and calls FindFlames.
  ComponentFactory::Register("JetpackParticles", [](GameObject& o, const TemplateComponent& e) {
    auto* flames = o.AddComponent<JetpackParticles>();
    flames->LeftFlameName = Name(e, "LeftFlame");
    flames->RightFlameName = Name(e, "RightFlame");
  });
}
