/*
 * Start hides the whole list before showing currentFrame, whatever state the objects were in, and
 * Update then swaps the old entry for the next.
 */
#include "menus/widgets/FlashSprite.h"

#include "platform/core/Time.h"

void FlashSprite::SetShown(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(ButtonsToFlashBetween.size()))
    return;
  if (engine::GameObject* go = ButtonsToFlashBetween[static_cast<std::size_t>(index)].Get())
    go->SetActive(shown);
}

void FlashSprite::Start() {
  for (int i = 0; i < static_cast<int>(ButtonsToFlashBetween.size()); ++i)
    SetShown(i, false);
  SetShown(currentFrame, true);
  timeSinceFlash = engine::Time::time();
}

void FlashSprite::Update() {
  // An empty list has nothing to flash.
  if (ButtonsToFlashBetween.empty())
    return;
  if (engine::Time::time() - timeSinceFlash <= TimeBetweenFlashes)
    return;
  // Restarting from now means a long frame causes one step, not several.
  timeSinceFlash = engine::Time::time();
  SetShown(currentFrame, false);
  // With 3 entries the index runs 0, 1, 2, 0.
  currentFrame = (currentFrame + 1) % static_cast<int>(ButtonsToFlashBetween.size());
  SetShown(currentFrame, true);
}
