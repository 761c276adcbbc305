/*
 * Builds the jetpack from its template, hangs it hidden on the car and swaps it with the cape on
 * request. Setup comes first: it has the jetpack's own JetpackParticles find the flames, copies
 * their handles, looks up the bone and the cape, and fills the Jetpack handle that ShowJetpack and
 * HideJetpack switch.
 */
#include "run/powerups/JetpackController.h"

#include "platform/core/Console.h"
#include "platform/core/Transform.h"
#include "platform/templates/TemplateStore.h"
#include "run/powerups/CarParts.h"

namespace {

engine::ParticleSystem* Flame(engine::GameObject& root, const std::string& name) {
  engine::GameObject* child = NamedPart(root, name);
  return child != nullptr ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void JetpackParticles::FindFlames() {
  // A handle that still holds its flame is kept, so a repeated call searches only for what is
  // lacking.
  if (!LeftFlame.Get())
    LeftFlame = Flame(gameObject(), LeftFlameName);
  if (!RightFlame.Get())
    RightFlame = Flame(gameObject(), RightFlameName);
}

void JetpackController::Setup(engine::Transform* /*kvrBoy*/) {
  const engine::ObjectTemplate* prefab = engine::TemplateStore::Load(kJetpackPath);
  engine::GameObject* jetpack = prefab != nullptr ? prefab->Instantiate() : nullptr;
  if (jetpack == nullptr) {
    engine::Console::Error(std::string("JetpackController: no jetpack at \"") + kJetpackPath +
                           "\"");
    return;
  }
  if (auto* flames = jetpack->GetComponent<JetpackParticles>()) {
    flames->FindFlames();
    leftFlame = flames->LeftFlame;
    rightFlame = flames->RightFlame;
  }
  if (!JetpackBone.Get())
    JetpackBone = NamedPart(gameObject(), JetpackBoneName);
  if (!Cape.Get())
    Cape = NamedPart(gameObject(), CapeName);
  Jetpack = jetpack;
  engine::Transform& place = jetpack->transform();
  if (engine::GameObject* bone = JetpackBone.Get())
    place.SetParent(&bone->transform(), false);
  place.SetLocalPosition({-0.037f, 0.149f, 0.0f});
  place.SetLocalRotation(engine::Quaternion::identity());
  jetpack->SetActive(false);
}

void JetpackController::ShowJetpack() {
  // A second pick-up while the jetpack shows stops here.
  if (isActive)
    return;
  isActive = true;
  if (engine::GameObject* cape = Cape.Get())
    cape->SetActive(false);
  if (engine::GameObject* jetpack = Jetpack.Get())
    jetpack->SetActive(true);
}

void JetpackController::HideJetpack() {
  // There is no guard as in ShowJetpack: hiding twice just turns the cape on again and keeps the
  // jetpack off.
  isActive = false;
  if (engine::GameObject* cape = Cape.Get())
    cape->SetActive(true);
  if (engine::GameObject* jetpack = Jetpack.Get())
    jetpack->SetActive(false);
}
