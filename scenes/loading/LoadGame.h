#pragma once
// The boot scene's loader: fixes the frame rate, loads the game scene "main" in
// the background (it replaces the boot scene when done), shows the load on a
// bar that grows to half its width, and starts the advert, house-advert and
// analytics services while the load runs.

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"

class LoadGame : public engine::Component {
 public:
  static constexpr const char* kGameScene = "main";
  static constexpr int kTargetFrameRate = 60;

  // Set by the scene.
  engine::Handle<engine::ClippedSprite2D> loadingBar;
  engine::Handle<engine::TextMesh2D> loadingText;  // not used
  // The load of "main", once started; none when the load could not be started.
  std::shared_ptr<engine::AsyncOperation> op;

 protected:
  void Start() override;
  void Update() override;

 private:
  static engine::Routine Load(engine::Handle<LoadGame> self);
};
