#pragma once
// The consent question on a canvas above the menus: a dimmed backdrop, the question
// and its two answers, opened through its activator (the consent state's check, the
// options' consent button).

#include "platform/core/GameObject.h"

namespace scenes {

void BuildConsentPopUp(engine::GameObject* root);

}  // namespace scenes
