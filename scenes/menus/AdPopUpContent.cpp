#include "scenes/menus/AdPopUpContent.h"

#include <memory>

#include "menuservices/adpopups/InterstitialActivator.h"
#include "menuservices/adpopups/InterstitialLoadingPopUp.h"
#include "menuservices/houseads/HouseAdContainer.h"
#include "menuservices/houseads/HouseAdsScrollPopUp.h"
#include "menuservices/houseads/carousel/CustomScrollRect.h"
#include "menuservices/houseads/carousel/NavigationDotManager.h"
#include "menuservices/houseads/carousel/ScrollLoop.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextState.h"
#include "run/PauseController.h"
#include "scenes/menus/CanvasKit.h"
#include "scenes/menus/HouseAdContent.h"
#include "services/popups/Activators.h"
#include "services/popups/NoVideoAdPopUp.h"
#include "services/popups/RatePopUps.h"

namespace scenes {

namespace {

using namespace canvas;

// Over the house-advert block, under the consent question.
constexpr int kSortingOrder = 460;
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Vector2 kCardSize{560.0f, 420.0f};
constexpr engine::Vector2 kButtonSize{220.0f, 80.0f};
constexpr engine::Vector2 kLeftButton{-130.0f, -130.0f};
constexpr engine::Vector2 kRightButton{130.0f, -130.0f};
constexpr float kListingWidth = 480.0f;
constexpr float kListingHeight = 240.0f;

// A closed pop-up of `type`: a shade over the whole screen with a card in its middle
// holding `text` in its upper half. Built inactive, so it wakes closed when first opened.
template <class T>
T* Card(const char* name, engine::GameObject* canvas, PopUps::PopUpType type, const char* text,
        engine::GameObject** card) {
  engine::GameObject* shade = engine::GameObject::Create(name, canvas);
  Rect(shade, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  shade->AddComponent<engine::RawImage>()->color = kShade;
  shade->SetActive(false);
  *card = Block("Card", shade, {0.0f, 0.0f}, kCardSize, kCardColor);
  engine::GameObject* words = engine::GameObject::Create("Text", *card);
  Rect(words, {0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-40.0f, 0.0f});
  words->AddComponent<engine::TextState>()->SetText(text);
  auto* popup = shade->AddComponent<T>();
  popup->type = type;
  return popup;
}

// A click on `button` closes `popup`.
void Closes(engine::ui::ButtonEventHandler* button, PopUps::PopUp* popup) {
  const engine::Handle<PopUps::PopUp> handle(popup);
  button->onTouchUpInside += [handle](auto*, const auto&) {
    if (PopUps::PopUp* p = handle.Get())
      p->SetActive(false);
  };
}

// The activator of `popup`, woken with it set so a request made before the scene loaded
// opens it now.
template <class A>
void Activator(const char* name, engine::GameObject* canvas, PopUps::PopUp* popup,
               engine::ui::ButtonEventHandler* button = nullptr) {
  engine::GameObject* holder = engine::GameObject::Create(name, canvas);
  holder->SetActive(false);
  A* activator = holder->AddComponent<A>();
  activator->popup = popup;
  if constexpr (requires { activator->button; })
    activator->button = button;
  holder->SetActive(true);
}

// The game stands still while `popup` is up: one pause of the advert pause count from
// its opening to its closing (each raised more than once, hence the flag).
void HoldsTheGameWhileUp(PopUps::PopUp* popup) {
  auto held = std::make_shared<bool>(false);
  popup->OnOpened += [held] {
    if (!*held) {
      *held = true;
      PauseController::Pause();
    }
  };
  popup->OnClosed += [held] {
    if (*held) {
      *held = false;
      PauseController::Unpause(false);
    }
  };
}

void BuildNoVideoNotice(engine::GameObject* canvas) {
  engine::GameObject* card = nullptr;
  auto* notice = Card<NoVideoAdPopUp>("NoVideoAdPopUp", canvas, PopUps::PopUpType::ScreenOverlay,
                                      "No video is ready to watch. Try again in a moment.", &card);
  engine::ui::ButtonEventHandler* retry =
      Button("Retry", card, kLeftButton, kButtonSize, kButtonColor);
  engine::ui::ButtonEventHandler* close =
      Button("Close", card, kRightButton, kButtonSize, kButtonColor);
  notice->rewatchVideoButton = retry;
  // Asked for in a run (the free boost), the notice holds the player's input: the run
  // waits for it rather than crash the car the player cannot steer.
  HoldsTheGameWhileUp(notice);
  Closes(close, notice);
  // The notice goes before the retry asks again, so a retry that still finds no video
  // brings it back rather than leaving it closed over nothing.
  Closes(retry, notice);
  Activator<Activators::NoVideoAdActivator>("NoVideoAdActivator", canvas, notice, retry);
}

// The house-advert list: the image adverts as a looping carousel one listing wide, its
// page dots under it, and a close button.
TWPlugins::HouseAdsScrollPopUp* BuildHouseAdList(engine::GameObject* canvas) {
  engine::GameObject* card = nullptr;
  auto* list = Card<TWPlugins::HouseAdsScrollPopUp>("HouseAdsScrollPopUp", canvas,
                                                    PopUps::PopUpType::Promo, "", &card);
  list->slots = {kHouseAdBlockSlot};

  engine::GameObject* view = engine::GameObject::Create("Carousel", card);
  Rect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {kListingWidth, kListingHeight});
  auto* scroll = view->AddComponent<TWPlugins::CustomScrollRect>();
  scroll->vertical = false;
  engine::GameObject* content = engine::GameObject::Create("Content", view);
  // At rest one listing in, as the loop keeps it.
  engine::RectTransform* contentRect =
      Rect(content, {0.0f, 0.5f}, {0.0f, 0.5f}, {-kListingWidth, 0.0f}, {0.0f, kListingHeight});
  scroll->content = contentRect;
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {kListingWidth, kListingHeight};
  engine::GameObject* listing = engine::GameObject::Create("Listing", content);
  Rect(listing, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kListingWidth, kListingHeight});
  auto* example = listing->AddComponent<TWPlugins::Image_HouseAdContainer>();
  example->image = listing->AddComponent<engine::RawImage>();
  listing->AddComponent<engine::AspectRatioFitter>();
  example->button = listing->AddComponent<engine::ui::ButtonEventHandler>();
  auto* loop = view->AddComponent<TWPlugins::ScrollLoop>();
  loop->gridLayout = grid;
  loop->scrollRect = scroll;

  engine::GameObject* row = engine::GameObject::Create("Dots", card);
  Rect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -110.0f}, {200.0f, 20.0f});
  row->AddComponent<engine::GridLayoutGroup>()->cellSize = {24.0f, 16.0f};
  engine::GameObject* dot = engine::GameObject::Create("Dot", row);
  Rect(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {16.0f, 16.0f});
  dot->AddComponent<engine::Image>();
  auto* dots = row->AddComponent<TWPlugins::NavigationDotManager>();
  dots->originalNavDot = dot->AddComponent<TWPlugins::NavigationDots>();
  dots->scrollLoop = loop;

  list->houseAdExample = example;
  list->navDotManager = dots;
  Closes(Button("Close", card, {0.0f, -170.0f}, {200.0f, 60.0f}, kButtonColor), list);
  // Opened with nothing to list, it has nothing to show.
  const engine::Handle<PopUps::PopUp> handle(list);
  list->OnNoListings += [handle] {
    if (PopUps::PopUp* p = handle.Get())
      p->SetActive(false);
  };
  return list;
}

void BuildInterstitialHandOver(engine::GameObject* canvas) {
  TWPlugins::HouseAdsScrollPopUp* list = BuildHouseAdList(canvas);
  engine::GameObject* card = nullptr;
  // It holds the back key itself while it is up; the list it brings up takes it.
  auto* screen = Card<PopUps::InterstitialLoadingPopUp>(
      "InterstitialLoadingPopUp", canvas, PopUps::PopUpType::NoType, "Loading...", &card);
  screen->houseAds = list;
  // With no house advert to bring up the screen would hold the game frozen for good.
  Closes(Button("Close", card, {0.0f, -130.0f}, kButtonSize, kButtonColor), screen);
  Activator<Activators::InterstitialActivator>("InterstitialActivator", canvas, screen);
}

void BuildRateQuestions(engine::GameObject* canvas) {
  engine::GameObject* card = nullptr;
  auto* rate =
      Card<PopUps::RateGamePopUp>("RateGamePopUp", canvas, PopUps::PopUpType::ScreenOverlay,
                                  "Would you like to rate the game?", &card);
  rate->yesButton = Button("Rate", card, kLeftButton, kButtonSize, kButtonColor);
  rate->noButton = Button("Not Now", card, kRightButton, kButtonSize, kButtonColor);
  auto* enjoy =
      Card<PopUps::EnjoyGamePopUp>("EnjoyGamePopUp", canvas, PopUps::PopUpType::ScreenOverlay,
                                   "Are you enjoying the game?", &card);
  enjoy->yesButton = Button("Yes", card, kLeftButton, kButtonSize, kButtonColor);
  enjoy->noButton = Button("No", card, kRightButton, kButtonSize, kButtonColor);
  enjoy->ratePopUp = rate;
  Activator<Activators::RateMeActivator>("RateMeActivator", canvas, enjoy);
}

}  // namespace

void BuildAdPopUps(engine::GameObject* root) {
  engine::GameObject* canvas = ScreenCanvas("AdPopUpCanvas", root, kSortingOrder);
  BuildNoVideoNotice(canvas);
  BuildInterstitialHandOver(canvas);
  BuildRateQuestions(canvas);
}

}  // namespace scenes
