/*
 * Moves or resizes interface parts to suit the banner, converting its height from device pixels to
 * the units of the layout concerned. The resizer listens for the banner's event, polls while the
 * height is still 0, and writes an offset that SpriteCameraAnchor applies in LateUpdate. The
 * extender recomputes its size on each Update once started, and the adjuster follows the
 * configured banner size. The anchor and the extender work from a remembered original, so repeated
 * runs do not add up.
 */
#include "menuservices/ads/BannerLayout.h"

#include "foundation/utility/UI.h"
#include "menuservices/ads/Banner.h"
#include "platform/core/GameObject.h"

namespace {

using AdPosition = engine::ads::AdPosition;

constexpr float kEdgeMargin = 10.0f;
constexpr float kExtensionMargin = 32.0f;
constexpr float kPollSeconds = 0.5f;

// unitsHigh is the full screen height in layout units, not a pixel count. With 960 units on a
// 1920-pixel screen, a 100-pixel banner gives 960 / 1920 * 100 = 50 units; a screen height of 0
// gives 0.
float PixelsToUnits(float unitsHigh) {
  const int screen = engine::Device::ScreenHeight();
  return screen > 0 ? unitsHigh / static_cast<float>(screen) * Ads::Banner::Height() : 0.0f;
}

engine::Routine SubscribeAfterFirstFrame(engine::Handle<BannerAdAreaResizer> self) {
  co_await engine::WaitForEndOfFrame{};
  if (BannerAdAreaResizer* resizer = self.Get())
    resizer->BannerLoaded();
}

engine::Routine PollHeight(engine::Handle<BannerAdAreaResizer> self) {
  while (true) {
    co_await engine::WaitForSeconds{kPollSeconds};
    BannerAdAreaResizer* resizer = self.Get();
    if (resizer == nullptr)
      co_return;
    if (Ads::Banner::Height() != 0.0f) {
      resizer->waiting = false;
      resizer->BannerLoaded();
      co_return;
    }
  }
}

engine::Routine RaiseAtEndOfFrame(engine::Handle<BannerAdAreaResizer> self) {
  co_await engine::WaitForEndOfFrame{};
  if (BannerAdAreaResizer* resizer = self.Get())
    resizer->OnRectTransformChange.Raise();
}

}  // namespace

// ---- the anchor ----

void SpriteCameraAnchor::Awake() {
  placed_ = transform().localPosition();
}

void SpriteCameraAnchor::LateUpdate() {
  transform().SetLocalPosition(
      engine::Vector3(placed_.x + anchorOffset.x, placed_.y + anchorOffset.y, placed_.z));
}

// ---- the resizer ----

void BannerAdAreaResizer::Awake() {
  const engine::Handle<BannerAdAreaResizer> self(this);
  StartCoroutine(SubscribeAfterFirstFrame(self));
}

void BannerAdAreaResizer::BannerLoaded() {
  // A zero token stands for not subscribed, so the listener is added and the anchor looked up
  // once, however often this runs.
  if (bannerToken_ == 0) {
    const engine::Handle<BannerAdAreaResizer> self(this);
    bannerToken_ = Ads::Banner::AddListenerOnBannerShown([self](float height) {
      if (BannerAdAreaResizer* resizer = self.Get())
        resizer->BannerLoaded(height);
    });
    anchor = gameObject().GetComponent<SpriteCameraAnchor>();
    originalOffset = engine::Vector2(0.0f, 0.0f);
  }
  loaded = true;
  MoveAnchors();
}

void BannerAdAreaResizer::BannerLoaded(float height) {
  (void)height;  // the banner's own height is read: a position change raises 0
  // The waiting flag keeps this to one poll at a time, since the event can arrive repeatedly while
  // the height is 0.
  if (Ads::Banner::Height() == 0.0f && !waiting) {
    waiting = true;
    StartCoroutine(PollHeight(engine::Handle<BannerAdAreaResizer>(this)));
  }
  loaded = true;
  MoveAnchors();
}

float BannerAdAreaResizer::BannerHeight() const {
  return PixelsToUnits(nativeResolutionHeight);
}

float BannerAdAreaResizer::extensionHeight() const {
  const float height = BannerHeight();
  // No banner means no margin either: 50 units give 82, but 0 stays 0.
  return height <= 0.0f ? 0.0f : height + kExtensionMargin;
}

void BannerAdAreaResizer::MoveAnchors() {
  SpriteCameraAnchor* a = anchor.Get();
  if (a == nullptr)
    return;
  const int position = static_cast<int>(Ads::Banner::adPosition());
  // The comparison relies on the order of the enum's values: one past BottomRight gets the
  // original offset instead of a shift.
  if (position > static_cast<int>(AdPosition::BottomRight)) {
    a->anchorOffset = originalOffset;
    return;
  }
  const bool top = position == static_cast<int>(AdPosition::Top) ||
                   position == static_cast<int>(AdPosition::TopLeft) ||
                   position == static_cast<int>(AdPosition::TopRight);
  // The edge margin applies even at height 0: a banner of 50 units shifts by 60, and one not yet
  // shown by 10. Top positions make the shift negative, the others positive.
  const float shift = BannerHeight() + kEdgeMargin;
  a->anchorOffset = engine::Vector2(0.0f, top ? -shift : shift);
}

void BannerAdAreaResizer::OnOrientationChanged(engine::ScreenOrientation orientation) {
  portrait = orientation == engine::ScreenOrientation::Portrait ||
             orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

void BannerAdAreaResizer::OnEnable() {
  StartCoroutine(RaiseAtEndOfFrame(engine::Handle<BannerAdAreaResizer>(this)));
  if (loaded)
    MoveAnchors();
}

void BannerAdAreaResizer::OnDestroy() {
  Ads::Banner::RemoveListenerOnBannerShown(bannerToken_);
}

// ---- the extender ----

engine::RectTransform* BannerAdExtender::Rect() const {
  return gameObject().GetComponent<engine::RectTransform>();
}

float BannerAdExtender::BannerHeight() const {
  engine::RectTransform* root = TWUtils::UI::GetCanvasRectTransform(&transform());
  return root != nullptr ? PixelsToUnits(root->rect().height) : 0.0f;
}

float BannerAdExtender::extensionHeight() const {
  const float height = BannerHeight();
  return height <= 0.0f ? 0.0f : height + kExtensionMargin;
}

void BannerAdExtender::Start() {
  started_ = true;
  if (engine::RectTransform* rect = Rect())
    originalSizeDelta = rect->sizeDelta();
  if (Ads::Banner::Height() <= 0.0f) {
    const engine::Handle<BannerAdExtender> self(this);
    bannerToken_ = Ads::Banner::AddListenerOnBannerShown([self](float height) {
      if (BannerAdExtender* extender = self.Get())
        extender->BannerLoaded(height);
    });
  } else {
    BannerLoaded(Ads::Banner::Height());
  }
}

void BannerAdExtender::BannerLoaded(float height) {
  (void)height;
  if (engine::RectTransform* rect = Rect())
    rect->SetSizeDelta(originalSizeDelta + engine::Vector2(0.0f, extensionHeight()));
  Ads::Banner::RemoveListenerOnBannerShown(bannerToken_);
  bannerToken_ = 0;
}

void BannerAdExtender::Update() {
  // Until Start has stored the original size, originalSizeDelta is zero, and resizing from it
  // would lose the element's own size.
  if (started_)
    BannerLoaded(0.0f);
}

void BannerAdExtender::OnDestroy() {
  Ads::Banner::RemoveListenerOnBannerShown(bannerToken_);
}

// ---- the adjuster ----

void AdAdjuster::Update() {
  engine::GameObject* h = holder.Get();
  engine::Camera* c = cam.Get();
  if (h == nullptr || c == nullptr)
    return;
  // Reads the configured size rather than Height(), so the holder does not wait for a first
  // showing. With a camera covering a 1000-pixel-high screen, a height of 50 becomes a viewport y
  // of 0.05, which is used as the holder's local y.
  const float bannerHigh = static_cast<float>(Ads::Banner::adSize().height);
  const engine::Vector3 viewport =
      c->ScreenToViewportPoint(engine::Vector3(0.0f, bannerHigh, 0.0f));
  h->transform().SetLocalPosition(engine::Vector3(0.0f, viewport.y, 0.0f));
}
