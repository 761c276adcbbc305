/*
 * Loads a custom-template advert and draws it into the component's image, label and button. Loads
 * start on enabling, after a failed load's wait, when the refresh timer fires, or when
 * WaitForInternet calls back, and they all pass through LoadNativeAd, which sends nothing while an
 * advert is held or a load is running. The loaded callback only stores the advert and raises a
 * flag; Update sees the flag and does the drawing. Awake has to run before the first load, because
 * it creates the loader that LoadNativeAd uses unchecked. A second component keeps a box collider
 * fitted to its rectangle.
 */
#include "menuservices/ads/NativeAd.h"

#include "foundation/logging/EditorDebug.h"
#include "menuservices/ads/Ads.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Texture.h"
#include "services/keystore/PluginInterface.h"

void NativeAd::Awake() {
  Ads::OnLoad();
  _adLoader = engine::ads::AdLoader::ForCustomTemplate(
      PluginInterface::GetKey("AdMob/AndroidNativeKey"), templateID);
  // The callbacks hold a handle instead of this, so one that arrives after the component is gone
  // gets null and returns.
  const engine::Handle<NativeAd> self(this);
  _adLoader->OnCustomNativeTemplateAdLoaded +=
      [self](std::shared_ptr<engine::ads::CustomNativeTemplateAd> ad) {
        NativeAd* native = self.Get();
        if (native == nullptr)
          return;
        TWUtils::EditorDebug::Log("NativeAd:/ Ad Loaded!");
        native->loading_.StopWait();
        native->loading_.RemoveInternetListener();
        native->StartRefresh();
        native->customNativeTemplateAd = std::move(ad);
        native->loaded = true;
        native->loading_.loading = false;
      };
  _adLoader->OnAdFailedToLoad += [self](const std::string& message) {
    NativeAd* native = self.Get();
    if (native == nullptr)
      return;
    // Cleared before the wait starts; otherwise the retry would find a load still marked as
    // running and LoadNativeAd would return without sending one.
    native->loading_.loading = false;
    engine::Console::Error("NativeAd:/ failed to load: " + message);
    native->loading_.StartWait(*native, "NativeAd:/", [self] {
      if (NativeAd* n = self.Get())
        n->LoadNativeAd();
    });
  };
  if (engine::ui::ButtonEventHandler* b = button.Get()) {
    b->onTouchUpInside += [self](auto*, const auto&) {
      if (NativeAd* native = self.Get())
        native->OnClick();
    };
    b->gameObject().SetActive(false);
  }
}

void NativeAd::OnEnable() {
  LoadNativeAd();
}

void NativeAd::OnDisable() {
  if (engine::RawImage* i = image.Get())
    i->texture.reset();
  // Letting go of the advert is what allows the load in OnEnable to go out, since LoadNativeAd
  // turns back while one is held.
  customNativeTemplateAd.reset();
  if (engine::ui::ButtonEventHandler* b = button.Get())
    b->gameObject().SetActive(false);
}

void NativeAd::OnDestroy() {
  loading_.RemoveInternetListener();
}

void NativeAd::LoadNativeAd() {
  LoadNativeAd(InternetConnectionHandler::internetStatus());
}

void NativeAd::LoadNativeAd(Reachability reachability) {
  const engine::Handle<NativeAd> self(this);
  // True means the load is put off; the callback then runs this same overload again with the
  // reachability it is given.
  if (loading_.WaitForInternet(reachability, [self](Reachability r) {
        if (NativeAd* native = self.Get())
          native->LoadNativeAd(r);
      }))
    return;
  if (customNativeTemplateAd || loading_.loading) {
    loading_.RemoveInternetListener();
    return;
  }
  loading_.loading = true;
  _adLoader->LoadAd(Ads::RequestAd());
}

void NativeAd::Update() {
  // The flag alone is not enough: OnDisable can drop the advert after the callback raised it, and
  // there would be nothing to draw.
  if (!loaded || !customNativeTemplateAd)
    return;
  // Cleared first, so one loaded advert is drawn, and its impression recorded, a single time.
  loaded = false;
  TWUtils::EditorDebug::Log("NativeAd:/ Ad Loaded!");
  std::shared_ptr<engine::Texture> main = customNativeTemplateAd->GetTexture("MainImage");
  if (engine::RawImage* i = image.Get())
    i->texture = main;
  // The casts keep the fraction, so a 300 by 200 image gives 1.5. A missing image or a height of
  // zero leaves the old ratio in place.
  if (engine::AspectRatioFitter* fitter = arFitter.Get())
    if (main && main->Height() > 0)
      fitter->aspectRatio = static_cast<float>(main->Width()) / static_cast<float>(main->Height());
  if (engine::TextState* t = text.Get())
    t->SetText(customNativeTemplateAd->GetText("Headline"));
  if (engine::ui::ButtonEventHandler* b = button.Get())
    b->gameObject().SetActive(true);
  customNativeTemplateAd->RecordImpression();
}

void NativeAd::RefreshNativeAd() {
  // Emptying customNativeTemplateAd lets LoadNativeAd past its check, while the old advert stays
  // reachable for OnClick until the new one arrives.
  lastCustomNativeTemplateAd = std::move(customNativeTemplateAd);
  customNativeTemplateAd.reset();
  LoadNativeAd();
}

void NativeAd::OnClick() {
  if (customNativeTemplateAd)
    customNativeTemplateAd->PerformClick("MainImage");
  else if (lastCustomNativeTemplateAd)
    lastCustomNativeTemplateAd->PerformClick("MainImage");
}

void NativeAd::StartRefresh() {
  // Stops the earlier timer first, so two refreshes never run side by side.
  StopRefresh();
  const float wait = REFHRESH_WAIT_IN_MINUTES * 60.0f;
  // The default of 2 minutes gives 120 seconds. A setting of 0.01 gives 0.6 seconds, which counts
  // as switched off, and the advert then stays without a timed refresh.
  if (wait < 1.0f) {
    TWUtils::EditorDebug::Log(
        "NativeAd:/ Refresh Wait time is below 1 second, not refreshing the ad");
    return;
  }
  const engine::Handle<NativeAd> self(this);
  AdRefresher = StartCoroutine(TWPlugins::WaitRealtimeThen(wait, "NativeAd:/", "Refresh", [self] {
    if (NativeAd* ad = self.Get())
      ad->RefreshNativeAd();
  }));
}

void NativeAd::StopRefresh() {
  StopCoroutine(AdRefresher);
  AdRefresher = {};
}

// ---- collider ----

void UnifiedNative_ColliderResizer::Awake() {
  // A box that is already set is kept; the lookup on the same object is just for an empty handle.
  if (box.Get() == nullptr)
    box = gameObject().GetComponent<engine::BoxCollider>();
  Resize();
}

void UnifiedNative_ColliderResizer::Update() {
  engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr || !gameObject().activeInHierarchy())
    return;
  const engine::Rect r = rect->rect();
  // An exact float comparison works here because lastSize_ holds values copied from this same
  // rectangle, so it differs only after a real change of size.
  if (r.width != lastSize_.x || r.height != lastSize_.y)
    Resize();
}

void UnifiedNative_ColliderResizer::Resize() {
  engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::BoxCollider* collider = box.Get();
  if (rect == nullptr || collider == nullptr)
    return;
  const engine::Rect r = rect->rect();
  const engine::Vector2 pivot = rect->pivot();
  // Counts the ancestors up to the root; the count becomes the collider's negative z, so an
  // element with three ancestors sits at -3 and deeper elements get lower values.
  int depth = 0;
  for (const engine::Transform* t = transform().parent(); t != nullptr; t = t->parent())
    ++depth;
  // The rectangle's middle measured from its pivot. At 200 by 100 with pivot (0, 1) the centre is
  // (100, -50); with pivot (0.5, 0.5) it is (0, 0).
  collider->center =
      engine::Vector3(r.width / 2.0f - pivot.x * r.width, r.height / 2.0f - pivot.y * r.height,
                      static_cast<float>(-depth));
  collider->size = engine::Vector3(r.width, r.height, 1.0f);
  collider->ShapeChanged();
  // Stored only after a successful fit, so a Resize that returned early for want of a collider is
  // tried again by the next Update.
  lastSize_ = engine::Vector2(r.width, r.height);
}
