#pragma once
// Developer aid: a scene button may be bound to AddCoins. It must never stay in a running
// scene, so at start it removes its own scene object (at the end of that frame).

#include "platform/core/Component.h"

class EditorCoins : public engine::Component {
 public:
  // 100000 more coins, through the balance setter so the coin achievements see the rise.
  void AddCoins();

 protected:
  void Start() override;
  void Update() override {}
};
