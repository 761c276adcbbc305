/*
 * Builds the showcased model on the stage and drives the starburst from its opening to its spin.
 * The opener has to set characterToShow and call SetCharacter first, since Show builds the model
 * at once from characterToShow and isBike. From then on Update watches the opening clip and
 * follows it with the spin, until the tap closes the menu.
 */
#include "menus/MenuCardCharacterUnlock.h"

#include "menus/MenuModels.h"
#include "menus/NMenuManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Time.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "shared/progress/GameData.h"

namespace {

constexpr float kBikeHeight = 0.25f;
constexpr const char* kBikeClip = "SelectScreenIdle";
constexpr const char* kCarClip = "IdleStart";

engine::Animation* AnimationOf(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* go = object.Get();
  return go != nullptr ? go->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

void MenuCardCharacterUnlock::SetCharacter(Tokens::TokenType type) {
  UnlockedCharacterType = type;
  isBike = type == Tokens::TokenType::ERICA_BIKE || type == Tokens::TokenType::BUBBLES_BIKE ||
           type == Tokens::TokenType::COREY_BIKE;
}

void MenuCardCharacterUnlock::Show() {
  IMenu::Show();
  StopShowRoutines();
  MakeModel();
  PlaySting();
  if (engine::Animation* burst = AnimationOf(Starburst)) {
    burst->Play(kStartClip);
    // Update waits for the opening clip to end before it starts the spin; without a starburst
    // nothing is queued.
    spinQueued_ = true;
  }
}

void MenuCardCharacterUnlock::MakeModel() {
  MenuModels::Drop(m_PlayerObject);
  if (KVRCharaceBikeManager* registry = KVRCharaceBikeManager::Instance())
    registry->ClearCharacters();
  engine::GameObject* model = isBike ? MenuModels::MakeBike(characterToShow, Stage())
                                     : MenuModels::MakeCar(characterToShow, Stage());
  if (model == nullptr)
    return;
  m_PlayerObject = model;
  if (auto* animation = model->GetComponent<engine::Animation>())
    animation->Play(isBike ? kBikeClip : kCarClip);
  engine::Transform& t = model->transform();
  t.SetLocalPosition({0.0f, isBike ? kBikeHeight : 0.0f, 0.0f});
  t.SetLocalRotation(engine::Quaternion::identity());
  // The resting place is kept before the entry offset is added, so InitialPlayerPos is where the
  // model would rest, while the model itself stands kEntryOffset away from it.
  InitialPlayerPos = t.localPosition();
  t.SetLocalPosition(InitialPlayerPos + kEntryOffset);
  if (MenuModelStage* stage = ModelStage.Get())
    stage->Place();
}

void MenuCardCharacterUnlock::Update() {
  engine::Animation* burst = AnimationOf(Starburst);
  if (burst == nullptr || !IsPanelShowing())
    return;
  // Clearing the flag starts the spin once per Show and not on each frame.
  if (spinQueued_ && !burst->IsPlaying(kStartClip)) {
    spinQueued_ = false;
    burst->Play(kSpinClip);
  }
  // The clips carry no motion of their own; the spin is the starburst turning.
  if (burst->IsPlaying(kSpinClip))
    burst->transform().Rotate({0.0f, 0.0f, kSpinDegrees * engine::Time::deltaTime()});
}

void MenuCardCharacterUnlock::TapToContinueOnClick() {
  NMenuManager* manager = NMenuManager::Manager;
  if (manager == nullptr)
    return;
  if (GameData::UnlockedSanta) {
    // Cleared on use, so only this one close skips CheckShop.
    GameData::UnlockedSanta = false;
    manager->PopMenu();
    return;
  }
  manager->PopMenu();
  manager->CheckShop();
}
