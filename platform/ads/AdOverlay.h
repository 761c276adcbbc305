#pragma once
// What the stand-in network draws over the game where a real one would draw its
// adverts: a grey strip where the banner is, and a dark screen with a caption while a
// full-screen advert is up. Made on first need in AutoFill mode (the desktop game),
// kept across scene loads, on a canvas above every other. The full-screen panel is a
// modal layer above every other (engine::ui::ModalLayer): nothing behind it is clicked
// and the back key does nothing while it is up.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

namespace engine::ads {

class AdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 1000;

  // Makes the overlay when an engine runs and none exists yet.
  static void Ensure();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Handle<GameObject> banner_;
  Handle<RectTransform> bannerRect_;
  Handle<GameObject> fullScreen_;
};

}  // namespace engine::ads
