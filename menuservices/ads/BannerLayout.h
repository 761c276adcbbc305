#pragma once
// Keeps the game's own interface clear of the banner, which the advertising service
// draws over the game: each component moves or grows a part of the interface by the
// banner's height (Ads::Banner::Height, pixels, 0 until the banner is first shown).
//
//   BannerAdAreaResizer  shifts a sprite-menu anchor away from the banner's edge
//   BannerAdExtender     grows a canvas element by the banner's height (+32)
//   AdAdjuster           keeps a holder at the banner's height in viewport terms

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector2.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

// A sprite-menu object pinned to the screen: its local position is where it was
// placed plus a pixel offset (in the sprite menus' units).
class SpriteCameraAnchor : public engine::Component {
 public:
  engine::Vector2 anchorOffset{0.0f, 0.0f};

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vector3 placed_;
};

class BannerAdAreaResizer : public engine::Component {
 public:
  // The sprite menus' design height: converts device pixels to their units.
  float nativeResolutionHeight = 960.0f;
  engine::Event<> OnRectTransformChange;
  engine::Handle<SpriteCameraAnchor> anchor;
  engine::Vector2 originalOffset{0.0f, 0.0f};
  bool loaded = false;
  bool portrait = true;
  bool waiting = false;

  float BannerHeight() const;
  float extensionHeight() const;
  void BannerLoaded(float height);
  void BannerLoaded();
  void MoveAnchors();
  void OnOrientationChanged(engine::ScreenOrientation orientation);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::EventToken bannerToken_ = 0;
};

class BannerAdExtender : public engine::Component {
 public:
  engine::Vector2 originalSizeDelta{0.0f, 0.0f};

  float BannerHeight() const;
  float extensionHeight() const;
  void BannerLoaded(float height);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::RectTransform* Rect() const;
  bool started_ = false;
  engine::EventToken bannerToken_ = 0;
};

class AdAdjuster : public engine::Component {
 public:
  engine::Handle<engine::GameObject> holder;
  engine::Handle<engine::Camera> cam;

 protected:
  void Update() override;
};
