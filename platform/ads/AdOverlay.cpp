/*
 * Draws the scripted network's adverts as plain captioned panels on one object that outlives scene
 * changes. Ensure creates the object, Awake builds its canvas with two hidden panels, and
 * LateUpdate asks ScriptedAdNetwork every frame what is showing, then switches, places and sizes
 * the panels to match. The overlay keeps no advert state of its own, so nothing has to tell it
 * when an advert starts or ends.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalLayer.h"
#include "platform/ui/TextState.h"

namespace engine::ads {

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 960.0f;

// One handle for the process, made on first use; Ensure makes a new overlay only while it yields
// null.
Handle<AdOverlay>& Live() {
  static Handle<AdOverlay> live;
  return live;
}

RectTransform* Panel(GameObject* parent, const char* name, Color color, const char* caption) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta stretch the panel over its whole parent;
  // the caption does the same inside the panel.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  go->AddComponent<RawImage>()->color = color;
  GameObject* label = GameObject::Create("Caption", go);
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->SetAnchorMin({0.0f, 0.0f});
  labelRect->SetAnchorMax({1.0f, 1.0f});
  labelRect->SetSizeDelta({0.0f, 0.0f});
  label->AddComponent<TextState>()->SetText(caption);
  // Hidden until LateUpdate finds an advert to show.
  go->SetActive(false);
  return rect;
}

}  // namespace

void AdOverlay::Ensure() {
  if (Live().Get() != nullptr || Engine::Current() == nullptr)
    return;
  GameObject* go = GameObject::Create("AdOverlay");
  if (go == nullptr)
    return;
  Object::DontDestroyOnLoad(go);
  Live() = go->AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
  gameObject().AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* root = gameObject().AddComponent<RectTransform>();
  root->SetSizeDelta({kDesignWidth, kDesignHeight});
  // Half the design size, (320, 480).
  root->SetAnchoredPosition({kDesignWidth * 0.5f, kDesignHeight * 0.5f});
  RectTransform* banner =
      Panel(&gameObject(), "Banner", Color(0.35f, 0.35f, 0.4f, 1.0f), "Advert (stand-in)");
  banner_ = &banner->gameObject();
  bannerRect_ = banner;
  GameObject* full = &Panel(&gameObject(), "FullScreen", Color(0.05f, 0.05f, 0.08f, 0.95f),
                            "Full-screen advert (stand-in)")
                          ->gameObject();
  // A full-screen advert stands over every screen and question of the game and holds
  // all input while it is up, the back key too (no back answer): the advert ends itself.
  ui::ModalLayer::On(*full).order = kSortingOrder;
  fullScreen_ = full;
}

void AdOverlay::LateUpdate() {
  // Interstitials and rewarded videos share this one panel; it hides again on the first frame in
  // which neither is showing.
  if (GameObject* full = fullScreen_.Get())
    full->SetActive(ScriptedAdNetwork::Showing(AdFormat::Interstitial) ||
                    ScriptedAdNetwork::Showing(AdFormat::RewardedVideo));
  GameObject* banner = banner_.Get();
  RectTransform* rect = bannerRect_.Get();
  if (banner == nullptr || rect == nullptr)
    return;
  std::shared_ptr<BannerView> view = ScriptedAdNetwork::VisibleBanner();
  banner->SetActive(view != nullptr);
  if (!view)
    return;
  const int screen = Device::ScreenHeight();
  // Turns screen pixels into design units: a banner of 100 pixels on a screen 1920 high gives 100
  // * 960 / 1920 = 50. A screen height of 0 gives 0 instead of a division by zero. A view that has
  // not loaded reports height 0, so its strip is active but flat.
  const float high =
      screen > 0 ? view->GetHeightInPixels() * kDesignHeight / static_cast<float>(screen) : 0.0f;
  const AdPosition at = view->position();
  const bool top = at == AdPosition::Top || at == AdPosition::TopLeft || at == AdPosition::TopRight;
  // Left and right variants count only as top or bottom, because the strip spans the full width.
  const float y = at == AdPosition::Center ? 0.5f : (top ? 1.0f : 0.0f);
  // Anchors and pivot share y, so the strip lies against its edge and grows inwards: at y = 1 its
  // top edge sits on the parent's top edge.
  rect->SetAnchorMin({0.0f, y});
  rect->SetAnchorMax({1.0f, y});
  rect->SetPivot({0.5f, y});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  rect->SetSizeDelta({0.0f, high});
}

}  // namespace engine::ads
