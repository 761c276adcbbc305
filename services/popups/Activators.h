#pragma once
// The activators of the pop-ups the game opens by request: each opens its pop-up
// now, or when it is created if the request came first.

#include <functional>

#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "services/popups/PopUpActivator.h"

namespace Activators {

// Opens the quit prompt (the back key with nothing else to close).
class QuitGameActivator : public PopUps::PopUpActivator<QuitGameActivator> {};

// Opens the rate prompt. Whether the player has answered it is kept in the
// preference "TWRateMeShown".
class RateMeActivator : public PopUps::PopUpActivator<RateMeActivator> {
 public:
  static bool RateMeShown();
  static void SetRateMeShown(bool value);
};

// Opens the no-video notice; its retry asks for the same rewarded video again.
class NoVideoAdActivator : public PopUps::PopUpActivator<NoVideoAdActivator> {
 public:
  // Told once whether the player watched to the reward.
  using RewardVideoCallback = std::function<void(bool)>;
  // How a retry asks for a rewarded video; the rewarded-video service installs it.
  static std::function<void(RewardVideoCallback)> showRewardVideo;

  engine::Handle<engine::ui::ButtonEventHandler> button;

  using GameObjectActivator<NoVideoAdActivator>::Activate;
  // Keeps the failed request's callback for the retry, then opens the notice.
  static void Activate(RewardVideoCallback action);
  static void Retry();
  static const RewardVideoCallback& RetryAction();

 protected:
  void Awake() override;
};

}  // namespace Activators
