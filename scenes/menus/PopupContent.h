#pragma once
// The front-end pop-ups' widgets: the what's-new card with its version line, close and
// let's-go, the two social cards with connect and close, and the not-enough-gems card
// with its count and close; each card on a holder
// at the screen's centre so it grows and shrinks about it.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildPopups(engine::GameObject* root);

}  // namespace scenes
