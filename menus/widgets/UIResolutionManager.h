#pragma once
// Sets the older toolkit's root on its object to the fixed virtual screen height all
// its menus are laid out for (1133).

#include "platform/core/Component.h"

class UIResolutionManager : public engine::Component {
 public:
  static constexpr int kVirtualHeight = 1133;

 protected:
  void Awake() override;
};
