#pragma once
// A custom-template native advert drawn by the game: the template's "MainImage" and
// "Headline", taps forwarded to the service, and a fresh advert every two minutes of
// real time. While it refreshes, a tap goes to the previous advert.
//
// UnifiedNative_ColliderResizer keeps a box collider the size and place of its
// element's rectangle, so taps on a native-advert view are seen.

#include <memory>
#include <string>

#include "menuservices/ads/AdLoading.h"
#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextState.h"

class NativeAd : public engine::Component {
 public:
  std::string templateID = "10104090";
  engine::Handle<engine::ui::ButtonEventHandler> button;
  engine::Handle<engine::AspectRatioFitter> arFitter;
  engine::Handle<engine::RawImage> image;
  engine::Handle<engine::TextState> text;  // optional
  float REFHRESH_WAIT_IN_MINUTES = 2.0f;

  std::shared_ptr<engine::ads::CustomNativeTemplateAd> lastCustomNativeTemplateAd;
  std::shared_ptr<engine::ads::CustomNativeTemplateAd> customNativeTemplateAd;

  void LoadNativeAd();
  void LoadNativeAd(Reachability reachability);
  void RefreshNativeAd();
  void OnClick();
  void StartRefresh();
  void StopRefresh();
  bool loading() const { return loading_.loading; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::shared_ptr<engine::ads::AdLoader> _adLoader;
  bool loaded = false;
  TWPlugins::AdLoading loading_;
  engine::RoutineHandle AdRefresher{};
};

class UnifiedNative_ColliderResizer : public engine::Component {
 public:
  engine::Handle<engine::BoxCollider> box;

  // Fits the collider to the rectangle now.
  void Resize();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vector2 lastSize_{-1.0f, -1.0f};
};
