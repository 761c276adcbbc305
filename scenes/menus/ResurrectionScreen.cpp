#include "runmenus/MenuResurrection.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/RunEndScreens.h"

namespace scenes {

using namespace kit;

void BuildResurrection(engine::GameObject* root) {
  auto* offer = Menu<MenuResurrection>(root, "MenuResurrection", "", false);
  engine::GameObject* panel = PanelOf(*offer);
  // A tap anywhere off the card skips the clock. The skip's face is the shade that darkens
  // the road behind the card (so the offer needs no shared backdrop): a click reaches only
  // what is drawn, and a clear face would take none.
  offer->TapToSkip =
      PlainButton("TapToSkip", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kShadow, kHeight);
  if (auto* label = offer->TapToSkip->gameObject().GetComponentInChildren<engine::TextMesh2D>(true))
    label->SetText("");
  engine::GameObject* card = Place("ScaleParent", panel, kWidth * 0.5f, kHeight * 0.55f);
  offer->ScaleParent = card;
  offer->BackgroundSmall =
      &Block("BackgroundSmall", card, 0.0f, 0.0f, 560.0f, 520.0f, kPanel)->gameObject();
  offer->BackgroundLarge =
      &Block("BackgroundLarge", card, 0.0f, -40.0f, 600.0f, 640.0f, kPanel)->gameObject();
  Text("Title", card, 0.0f, 200.0f, "SAVE ME?", 1.4f);
  engine::GameObject* clock = Place("Countdown", card, 0.0f, 110.0f);
  offer->Countdown = clock;
  Block("Face", clock, 0.0f, 0.0f, 420.0f, 36.0f, kShadow);
  // The remaining time shrinks towards the left end: the fill scales from there.
  engine::GameObject* fill = Place("Fill", clock, -210.0f, 0.0f);
  Block("Time", fill, 210.0f, 0.0f, 420.0f, 30.0f, kButton);
  offer->CountdownFill = fill;
  offer->CountdownFillWidth = 1.0f;
  offer->CountdownHand = Place("Hand", clock, 0.0f, 0.0f);
  engine::GameObject* gems = Place("CurrentGemsObject", card, 0.0f, 40.0f);
  offer->CurrentGemsObject = gems;
  Text("Caption", gems, -60.0f, 0.0f, "GEMS", 0.7f);
  offer->CurrentGems = Text("CurrentGems", gems, 60.0f, 0.0f, "0", 0.8f);

  auto* saveMe = PlainButton("Save Me", card, 0.0f, -80.0f, 380.0f, kButton, 110.0f);
  offer->ButtonSaveMe = saveMe;
  offer->GemButton = &saveMe->gameObject();
  offer->GemsCostTextBack = Text("CostBack", &saveMe->gameObject(), 122.0f, -32.0f, "1", 0.7f);
  offer->GemsCostTextBack->SetColor(kShadow);
  offer->GemsCostTextFront = Text("CostFront", &saveMe->gameObject(), 120.0f, -30.0f, "1", 0.7f);
  auto* video = PlainButton("Watch Video", card, 0.0f, -80.0f, 380.0f, kButton, 110.0f);
  offer->ButtonVideo = video;
  offer->VideoButton = &video->gameObject();
  auto* tutorial = PlainButton("Free Revive", card, 0.0f, -80.0f, 380.0f, kButton, 110.0f);
  offer->ButtonTutorial = tutorial;
  offer->TutorialButton = &tutorial->gameObject();
  Text("Skip", card, 0.0f, -200.0f, "tap to skip", 0.6f);
}

}  // namespace scenes
