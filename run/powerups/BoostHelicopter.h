#pragma once
// The helicopter boost (the super-boost consumable): once the heads-up display sets
// GameData::IsSuperBoosting, a helicopter arrives 1.5 s later, hooks the car (the movement
// lifts it 0.8 s after), holds it 17 s from its arrival while the track is built of boost
// tiles, then lets go and flies off; 1.5 s after the release the boost tiles stop. The
// player controller resets it at every run start and steps it from its placement.

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "shared/enums/PlayerState.h"

class PlayerAnimation;
namespace engine {
class ObjectTemplate;
}

class BoostHelicopter : public engine::Component {
 public:
  static constexpr engine::Vector3 kParked{0.0f, 1000.0f, 0.0f};

  const engine::ObjectTemplate* HelicopterPrefab = nullptr;  // scene value
  engine::Handle<engine::Animation> helicopterAnim;
  engine::Handle<engine::GameObject> Helicopter;
  engine::Vector3 HelicopterOffset;  // eased, but nothing applies it to the model
  engine::Vector3 distanceBack{0.0f, 5.0f, -10.0f};
  engine::Vector3 endPoint{0.0f, 4.0f, 20.0f};
  bool canStartHelicopter = false;  // the fly-in wait is over
  bool startedCoroutine = false;    // the fly-in wait has begun
  bool started = false;             // the helicopter has arrived
  bool startedAnim = false;         // the car is hooked
  bool stopHelicopter = false;      // the hold is over
  bool stopped = false;             // the car has been let go
  engine::Handle<engine::AudioSource> heliSound;

  // At every run start: everything cleared, the helicopter parked.
  void OnStart();
  // One sub-step of the boost.
  void OnUpdate(engine::Vector3 playerPos, float dt, PlayerState& playerState,
                PlayerAnimation* playerAnim);

  engine::Routine FlyIn();
  engine::Routine HelicopterStop();
  engine::Routine StopHeliTiles();

  static constexpr float kFlyInSeconds = 1.5f;
  static constexpr float kRebuildSeconds = 7.0f;
  static constexpr float kHoldSeconds = 10.0f;
  static constexpr float kTilesOffSeconds = 1.5f;

 protected:
  void Start() override;

 private:
  engine::Transform* HelicopterTransform() const;
};
