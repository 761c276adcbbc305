/*
 * Fills a carousel with image adverts when the pop-up is enabled and removes them when it is
 * disabled. The template listing shows the first advert itself, and its copies, placed beside it
 * under the same parent, show the rest. Clean-up relies on that layout: it destroys each child of
 * the parent except the template. activateCount shifts the starting advert.
 */
#include "menuservices/houseads/HouseAdsScrollPopUp.h"

#include "foundation/logging/FileLogger.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "menuservices/houseads/TemplateCopy.h"
#include "platform/core/Scene.h"

namespace TWPlugins {

bool HouseAdsScrollPopUp::HasAds() {
  if (ads.empty())
    FillAds();
  return !ads.empty();
}

void HouseAdsScrollPopUp::FillAds() {
  auto* manager = TWHouseAdManager::Instance();
  ads = manager ? manager->GetDownloadedHouseAds(slots, TWHouseAd::AdType::image)
                : TWHouseAdManager::AdList();
}

void HouseAdsScrollPopUp::OnEnable() {
  // Fetched at each opening, unlike in HasAds, so adverts that became ready since the last one are
  // included.
  FillAds();
  if (!ads.empty()) {
    // Leftover copies go first, or they would stand in the carousel beside the new ones.
    DestroyListings();
    CreateListings();
  } else {
    TWUtils::FileLogger::LogWarningToFile("No featured listings available");
    OnNoListings.Raise();
  }
  HouseAdsListPopUp::OnEnable();
}

void HouseAdsScrollPopUp::OnDisable() {
  DestroyListings();
  // Counted on closing, so the first opening starts at advert 0 and the second at advert 1.
  ++activateCount;
  HouseAdsListPopUp::OnDisable();
}

engine::Transform* HouseAdsScrollPopUp::listingsParent() const {
  auto* example = houseAdExample.Get();
  return example ? example->gameObject().transform().parent() : nullptr;
}

void HouseAdsScrollPopUp::SetHouseAd(HouseAdContainer& adContainer,
                                     std::shared_ptr<TWHouseAd> data) {
  adContainer.SetHouseAd(std::move(data));
}

// The template must exist; CreateListings checks that before it calls this.
Image_HouseAdContainer* HouseAdsScrollPopUp::CopyOfTemplate() {
  engine::GameObject& source = houseAdExample.Get()->gameObject();
  engine::GameObject* copy = CopyBesideTemplate(source, false);
  auto* container = copy->AddComponent<Image_HouseAdContainer>();
  container->image = copy->AddComponent<engine::RawImage>();
  if (source.GetComponent<engine::AspectRatioFitter>())
    copy->AddComponent<engine::AspectRatioFitter>();
  container->button = copy->AddComponent<engine::ui::ButtonEventHandler>();
  copy->SetActive(true);
  return container;
}

void HouseAdsScrollPopUp::CreateListings() {
  auto* example = houseAdExample.Get();
  if (!example || ads.empty())
    return;
  // One advert is shown 3 times. Two give 4 listings, 0 1 0 1, because 0 1 0 would put the same
  // advert side by side where the loop closes.
  const int n = static_cast<int>(ads.size());
  // The carousel needs at least three listings to loop.
  const int listings = n == 1 ? minListings : n == 2 ? 4 : n;
  // One dot for each advert, not for each listing.
  if (auto* dots = navDotManager.Get())
    dots->SetUpNavDots(n);
  // With 3 adverts and activateCount 4 the template gets advert 1, and the copies get 2 and 0.
  SetHouseAd(*example, ads[static_cast<std::size_t>(activateCount % n)]);
  for (int i = 1; i < listings; ++i)
    SetHouseAd(*CopyOfTemplate(), ads[static_cast<std::size_t>((i + activateCount) % n)]);
}

void HouseAdsScrollPopUp::DestroyListings() {
  engine::Transform* parent = listingsParent();
  auto* example = houseAdExample.Get();
  if (!parent || !example)
    return;
  // Goes from the last child down, so removing one does not shift those still to be visited.
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    engine::Transform* child = parent->GetChild(i);
    if (child && &child->gameObject() != &example->gameObject())
      engine::Object::Destroy(&child->gameObject());
  }
}

}  // namespace TWPlugins
