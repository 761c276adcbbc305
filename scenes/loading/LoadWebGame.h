#pragma once
// The web build's loader: a backdrop scaled to the screen, the loader's visuals
// scaled up from nothing, a bar that fills over six seconds of game time, then
// the caption and two counter-turning spinners while the scene "Demo" loads in
// the background. The bar is a timer, not the load's progress.

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/WidgetLabel.h"
#include "platform/ui/WidgetSprite.h"

class LoadWebGame : public engine::Component {
 public:
  static constexpr const char* kGameScene = "Demo";
  static constexpr int kTargetFrameRate = 60;
  static constexpr float kFillSeconds = 6.0f;
  static constexpr float kSpinDegreesPerSecond = 6.0f;

  // Set by the scene.
  engine::Handle<engine::ui::Sprite> backgroundTexture;
  engine::Handle<engine::GameObject> LoaderParent;
  engine::Handle<engine::ui::Label> loadingLabel;
  engine::Handle<engine::ui::Sprite> loadingRotationSpriteOne;
  engine::Handle<engine::ui::Sprite> loadingRotationSpriteTwo;
  engine::Handle<engine::ui::FilledSprite> loadingBar;
  engine::Handle<engine::ui::ButtonEventHandler> PlovanyButton;

  // The web portal's logo button: tapping it does nothing.
  void OnPlovanyClick(engine::ui::ButtonEventHandler* sender,
                      const engine::ui::ButtonEventArgs& args);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowLoadingVisuals(bool shown);
  void ScaleBackdropToScreen();
  static engine::Routine Load(engine::Handle<LoadWebGame> self);
  static engine::Routine FillLoadingBar(engine::Handle<LoadWebGame> self, float duration);
};
