#pragma once
// The advert pop-ups of the game scene, on one canvas over the menus and the house-advert
// block, under the consent question: the notice that no rewarded video is ready (with a
// retry and a close), the interstitial hand-over screen with the house-advert list it
// brings up, and the two rate questions. Each starts closed; its activator opens it when
// asked, or as the scene loads when the request came first.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildAdPopUps(engine::GameObject* root);

}  // namespace scenes
