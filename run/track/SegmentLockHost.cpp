/*
 * Marks the lock host's object to survive scene loads.
 */
#include "run/track/SegmentLockHost.h"

void SegmentLockHost::Constructor() {
  engine::Object::DontDestroyOnLoad(&gameObject());
}
