/*
 * Records the hit and disables the listed boxes that still exist, except index Ignore.
 */
#include "run/track/SmashObstacle.h"

void SmashObstacle::OnHit(bool /*smash*/) {
  beenHit = true;
  for (std::size_t i = 0; i < boxColliders.size(); ++i)
    if (static_cast<int>(i) != Ignore)
      if (engine::BoxCollider* box = boxColliders[i].Get())
        box->SetEnabled(false);
}
