#pragma once
// The object that runs the segment locks. A lock must go on through pauses, menus, run
// ends and scene loads, so its routine lives on a service object of its own, kept across
// scene loads, rather than on anything a menu or a run owns. Made at the first lock.

#include "foundation/services/Singleton.h"

class SegmentLockHost : public Singleton<SegmentLockHost> {
 protected:
  void Constructor() override;
};
