#pragma once
// Developer aid: a scene button may be bound to AddCoins. It must never stay in a running
// scene, so at start it removes its own object; until scene objects exist it is a plain
// object and its start only marks it gone.

class EditorCoins {
 public:
  // 100000 more coins, through the balance setter so the coin achievements see the rise.
  void AddCoins();
  void Start();
  void Update() {}
  bool Destroyed() const { return m_Destroyed; }

 private:
  bool m_Destroyed = false;
};
