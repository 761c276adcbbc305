#pragma once
// The run controller of the game scene. For now it holds what the segment manager needs
// of it: the scene's player controller, reached through the static Instance, which the
// controller sets when it wakes.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"

class GamePlayer;

class csVellDash : public engine::Component {
 public:
  // The scene's run controller; null before it woke and after it went.
  static csVellDash* Instance() { return _Instance; }

  csVellDash() = default;

  // The scene's player controller, set by whoever builds the scene. A handle, so a player
  // that goes first reads as none rather than dangling.
  engine::Handle<GamePlayer> m_GamePlayer;

  // Mutes or unmutes the sounds of every live obstacle and of the death rocket (the
  // effects switch of the options). The live cells come with the track streaming;
  // until then there is nothing to mute.
  void MuteObstacles(bool mute);

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<csVellDash> claim_{_Instance, this};

  static csVellDash* _Instance;
};
