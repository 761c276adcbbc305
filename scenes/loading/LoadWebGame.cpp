/*
 * Runs a timed opening sequence and only then asks for the game scene. Start puts the visuals in
 * their first state and launches Load, which scales the loader up, waits for FillLoadingBar to
 * finish and then shows the caption and requests the scene. Both routines hold a handle instead of
 * a plain pointer and look it up again after each wait, since the component may be gone by then.
 */
#include "scenes/loading/LoadWebGame.h"

#include "foundation/screen/DrawingSettings.h"
#include "foundation/utility/TWUtility.h"
#include "platform/app/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"

namespace {

// Takes the result of a handle's Get, so a widget the scene did not set is skipped.
void SetActive(engine::Component* widget, bool active) {
  if (widget != nullptr)
    widget->gameObject().SetActive(active);
}

void Spin(engine::Component* widget, float degrees) {
  if (widget != nullptr)
    widget->transform().Rotate(engine::Vector3{0.0f, 0.0f, degrees}, engine::Space::Self);
}

}  // namespace

void LoadWebGame::Start() {
  ShowLoadingVisuals(false);
  if (engine::ui::ButtonEventHandler* button = PlovanyButton.Get()) {
    // The callback captures a handle rather than this, so a tap that arrives after the loader is
    // gone does nothing.
    button->onTouchUpInside +=
        [self = engine::Handle<LoadWebGame>(this)](engine::ui::ButtonEventHandler* sender,
                                                   const engine::ui::ButtonEventArgs& args) {
          if (LoadWebGame* loader = self.Get())
            loader->OnPlovanyClick(sender, args);
        };
  }
  if (engine::ui::FilledSprite* bar = loadingBar.Get())
    bar->SetFillAmount(0.0f);
  ScaleBackdropToScreen();
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  if (engine::GameObject* parent = LoaderParent.Get())
    parent->transform().SetLocalScale(engine::Vector3{0.0001f, 0.0001f, 0.0001f});
  StartCoroutine(Load(engine::Handle<LoadWebGame>(this)));
}

void LoadWebGame::Update() {
  // Scaling by the frame time keeps the speed the same at any frame rate: 0.1 degrees a frame at
  // 60 fps, a full turn in a minute.
  const float degrees = kSpinDegreesPerSecond * engine::Time::deltaTime();
  Spin(loadingRotationSpriteOne.Get(), degrees);
  Spin(loadingRotationSpriteTwo.Get(), -degrees);
}

void LoadWebGame::OnPlovanyClick(engine::ui::ButtonEventHandler* /*sender*/,
                                 const engine::ui::ButtonEventArgs& /*args*/) {}

void LoadWebGame::ShowLoadingVisuals(bool shown) {
  SetActive(loadingLabel.Get(), shown);
  SetActive(loadingRotationSpriteOne.Get(), shown);
  SetActive(loadingRotationSpriteTwo.Get(), shown);
}

// The backdrop was drawn 650 by 570 for the 640-wide design screen: scaled by the
// width first, and by the height when that leaves it shorter than the screen.
void LoadWebGame::ScaleBackdropToScreen() {
  DrawingSettings::DetectDimensions();
  engine::ui::Sprite* backdrop = backgroundTexture.Get();
  if (backdrop == nullptr)
    return;
  const float byWidth = DrawingSettings::WidthMultiplier();
  engine::Vector3 scale{byWidth * 650.0f, byWidth * 570.0f, 1.0f};
  // Both axes share one multiplier, so the 650 to 570 shape is kept. With a width multiplier of 1
  // the backdrop is 570 high; on a screen 960 high that falls short, and the height multiplier
  // replaces it.
  if (scale.y < static_cast<float>(engine::Device::ScreenHeight())) {
    const float byHeight = DrawingSettings::HeightMultiplier();
    scale = engine::Vector3{byHeight * 650.0f, byHeight * 570.0f, 1.0f};
  }
  backdrop->transform().SetLocalScale(scale);
}

engine::Routine LoadWebGame::Load(engine::Handle<LoadWebGame> self) {
  co_await engine::WaitForSeconds{0.25f};
  if (LoadWebGame* loader = self.Get())
    TWUtility::TweenScaleEaseInOut(loader->LoaderParent.Get(), 0.75f,
                                   engine::Vector3{1.0f, 1.0f, 1.0f});
  // As long as the scale-up started above, so the bar begins to fill once the loader is at full
  // size. With the first wait and the six-second fill, the scene is requested about seven seconds
  // in.
  co_await engine::WaitForSeconds{0.75f};
  co_await FillLoadingBar(self, kFillSeconds);

  LoadWebGame* loader = self.Get();
  if (loader == nullptr)
    co_return;
  loader->ShowLoadingVisuals(true);
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  const std::shared_ptr<engine::AsyncOperation> operation =
      engine::SceneManager::LoadSceneAsync(kGameScene);
  // When the load cannot start, the routine ends here and the caption and spinners stay on screen.
  if (!operation)
    co_return;
  while (operation->progress() < 1.0f)
    co_await engine::WaitForEndOfFrame{};
}

engine::Routine LoadWebGame::FillLoadingBar(engine::Handle<LoadWebGame> self, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    // If the loader or its bar is gone the frame is skipped, but the time still counts, so the
    // routine ends on schedule.
    if (LoadWebGame* loader = self.Get(); loader && loader->loadingBar.Get())
      loader->loadingBar->SetFillAmount(elapsed / duration);
    co_await engine::WaitForEndOfFrame{};
  }
  // The last frame usually overshoots, such as 6.01 of 6 seconds, so the bar is set to exactly
  // full here. A duration of zero skips the loop, and with it the division, and fills the bar at
  // once.
  if (LoadWebGame* loader = self.Get(); loader && loader->loadingBar.Get())
    loader->loadingBar->SetFillAmount(1.0f);
}
