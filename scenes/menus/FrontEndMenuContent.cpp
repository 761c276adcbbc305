/*
 * Builds the objects and widgets of the front end's screens under one root and stores pointers to
 * them in the fields of their menu components. Nothing here runs a screen: each builder creates a
 * menu with a hidden panel, places widgets in virtual pixels, and leaves texts, visibility and
 * movement to the menu class. Parts that share a parent move or hide together, so the choice of
 * parent matters as much as the position. Within a panel, widgets made later are meant to lie over
 * earlier ones, which fixes the order of several calls.
 */
#include "scenes/menus/FrontEndMenuContent.h"

#include "menus/MenuMain.h"
#include "menus/MenuMain2.h"
#include "menus/MenuOptions.h"
#include "menus/widgets/ScaleBounce.h"
#include "menus/widgets/ScoreboardScore.h"
#include "scenes/menus/LegacyMenuContent.h"
#include "scenes/menus/MenuBuildKit.h"
#include "services/popups/ButtonWiring.h"

namespace scenes {

namespace {

using namespace kit;

constexpr engine::Color kGem{0.20f, 0.75f, 0.55f, 1.0f};
constexpr engine::Color kBarBack{0.05f, 0.05f, 0.10f, 0.85f};
// Two percent black, so the full-screen mask does not visibly darken what lies under it.
constexpr engine::Color kMask{0.0f, 0.0f, 0.0f, 0.02f};

// Reads through the pointer without a check, so the component must exist; the menu fields filled
// from it want the object, not the component.
engine::GameObject* ObjectOf(engine::Component* component) {
  return &component->gameObject();
}

// The bar and its backing hang on the preloader and hide with it, while the loading text hangs on
// the panel and has to be switched separately. The 440 by 24 bar inside the 460 by 40 backing
// leaves a rim of 10 at the ends and 8 above and below.
void BuildLoadingDisplay(MenuMain2& main, engine::GameObject* panel) {
  engine::GameObject* preloader = Place("Preloader", panel, kWidth * 0.5f, 300.0f);
  Block("BarBack", preloader, 0.0f, 0.0f, 460.0f, 40.0f, kBarBack);
  engine::GameObject* bar = Place("LoadingBar", preloader, 0.0f, 0.0f);
  bar->transform().SetLocalScale({440.0f, 24.0f, 1.0f});
  auto* clipped = bar->AddComponent<engine::ClippedSprite2D>();
  clipped->SetSprite(kPlain);
  clipped->SetColor(kButton);
  // Authored half full: the clip keeps the left 0.5 of the sprite's width and its whole height.
  clipped->SetClipRect({0.0f, 0.0f, 0.5f, 1.0f});
  main.Preloader = preloader;
  main.LoadingBar = clipped;
  main.LoadingText =
      &Text("LoadingText", panel, kWidth * 0.5f, 360.0f, "Loading...", 0.9f)->gameObject();
}

void BuildMainMenu(engine::GameObject* root) {
  auto* main = Menu<MenuMain2>(root, "MenuMain2", "", false);
  main->RequiresPaintSplat = true;
  // Each offset is long enough to clear the screen. The high score, lowest of the top group at y
  // 813, lands at 1233, above the 1133 edge; a side button centred at 645 lands at about 1098,
  // beyond the width of 755.
  main->RightOffset = {kWidth * 0.6f, 0.0f, 0.0f};
  main->UpOffset = {0.0f, 420.0f, 0.0f};
  main->DownOffset = {0.0f, -kHeight * 0.7f, 0.0f};
  engine::GameObject* panel = PanelOf(*main);

  auto* logo = Text("Logo", panel, kWidth * 0.5f, kHeight - 230.0f, "WINGED RUNNER", 1.8f);
  main->LogoObject = ObjectOf(logo);
  // The logo is a text with a press handler on the same object, so it reacts to a press without
  // having a button's face.
  auto* logoButton = logo->gameObject().AddComponent<engine::ui::ButtonEventHandler>();
  PopUps::OnClick(engine::Handle<engine::ui::ButtonEventHandler>(logoButton), main,
                  &MenuMain2::OnLogoClick);
  auto* score = panel->AddComponent<ScoreboardScore>();
  score->texts.emplace_back(Text("HiScore", panel, kWidth * 0.5f, kHeight - 320.0f, "", 0.8f));

  auto* settings = PlainButton("Settings", panel, 130.0f, kHeight - 90.0f, 200.0f, kQuiet, 70.0f);
  main->Settings = settings;
  main->SettingsObject = ObjectOf(settings);

  // About 645, so a button 190 wide ends near 740, some 15 short of the right edge. The steps of
  // 0.07 of the height are about 79, leaving 9 between buttons 70 high.
  const float side = kWidth - 110.0f;
  auto* free = PlainButton("Free Gem", panel, side, kHeight * 0.66f, 190.0f, kGem, 70.0f);
  main->FreeStuff = free;
  main->FreeButtonObject = ObjectOf(free);
  free->gameObject().SetActive(false);  // comes in with the rest once loading is over
  main->MysteryCards = PlainButton("Cards", panel, side, kHeight * 0.59f, 190.0f, kGem, 70.0f);
  main->WhatsNewButton =
      PlainButton("What's New", panel, side, kHeight * 0.52f, 190.0f, kQuiet, 70.0f);

  // The band stands below the car on the street (its wheels end a little over 330 up the
  // screen), just above the row of buttons.
  const float band = 250.0f;
  // Made before the play button so that the button lies over it. The band covers y 188 to 312, the
  // button 208 to 292, and the row below ends at 175.
  engine::Sprite2D* splat = Block("PaintSplat", panel, kWidth * 0.5f, band, kWidth, 124.0f, kSplat);
  main->PaintSplat = splat;
  main->PaintSplatObject = ObjectOf(splat);
  auto* play = PlainButton("Tap To Play", panel, kWidth * 0.5f, band, 420.0f, kButton, 84.0f);
  main->TapToPlay = play;
  main->TapToPlayObject = ObjectOf(play);
  // Sits on the button's own object, so face and label scale together; at the largest scale the
  // 420 wide face is about 454 wide.
  auto* bounce = play->gameObject().AddComponent<ScaleBounce>();
  bounce->normalScale = {1.0f, 1.0f, 1.0f};
  bounce->smallScale = {0.95f, 0.95f, 1.0f};
  bounce->largeScale = {1.08f, 1.08f, 1.0f};

  const float row = 130.0f;
  auto* daily = PlainButton("Missions", panel, kWidth * 0.2f, row, 200.0f, kQuiet);
  main->Daily = daily;
  main->DailyObject = ObjectOf(daily);
  auto* cars = PlainButton("Cars", panel, kWidth * 0.5f, row, 200.0f, kQuiet);
  main->Characters = cars;
  main->CharactersObject = ObjectOf(cars);
  auto* shop = PlainButton("Shop", panel, kWidth * 0.8f, row, 200.0f, kQuiet);
  main->Shop = shop;
  main->ShopObject = ObjectOf(shop);

  BuildLoadingDisplay(*main, panel);

  // Last, so it lies over everything: a button that does nothing swallows the presses.
  auto* mask = Block("ScreenMask", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight, kMask);
  mask->gameObject().AddComponent<engine::ui::ButtonEventHandler>();
  // Starts off, since an active mask would take the presses meant for the buttons under it.
  mask->gameObject().SetActive(false);
  main->ScreenMask = ObjectOf(mask);
}

void BuildOptions(engine::GameObject* root) {
  auto* options = Menu<MenuOptions>(root, "MenuOptions", "", false);
  options->RequiresShadowBackground = true;
  options->RequiresAudioFilter = true;
  // One full screen width to the right. Every widget of this screen hangs on the holder, so moving
  // that one object slides them all.
  options->OffscreenStartPos = {kWidth, 0.0f, 0.0f};
  options->PrivacyPolicyUrl = "https://example.com/privacy";
  options->TermsUrl = "https://example.com/terms";
  options->SupportEmail = "support@example.com";
  engine::GameObject* holder = Place("Holder", PanelOf(*options), 0.0f, 0.0f);
  options->Holder = holder;
  Block("Backdrop", holder, kWidth * 0.5f, kHeight * 0.5f, kWidth - 60.0f, kHeight - 220.0f,
        kPanel);
  Text("Title", holder, kWidth * 0.5f, kHeight - 170.0f, "Settings", 1.4f);

  const float x = kWidth * 0.5f;
  auto* sound = PlainButton("Sound", holder, x, kHeight * 0.70f, 360.0f, kButton);
  options->SoundToggle = sound;
  // Relies on PlainButton naming its text child "Label"; renaming that child would break this
  // lookup. The text is kept because the button's caption has to change with the sound setting.
  options->SoundToggleLabel = sound->gameObject()
                                  .transform()
                                  .Find("Label")
                                  ->gameObject()
                                  .GetComponent<engine::TextMesh2D>();
  options->PrivacyPolicyUI =
      PlainButton("Privacy Policy", holder, x, kHeight * 0.59f, 360.0f, kQuiet);
  options->ToSUI = PlainButton("Terms of Service", holder, x, kHeight * 0.50f, 360.0f, kQuiet);
  options->ContactUI = PlainButton("Contact Us", holder, x, kHeight * 0.41f, 360.0f, kQuiet);
  options->UpdateConsent = PlainButton("Ad Consent", holder, x, kHeight * 0.32f, 360.0f, kQuiet);
  options->CloseButton = PlainButton("Close", holder, x, 200.0f, 300.0f, kButton);
  // Left empty here for the menu to fill; it sits just under the close button, whose face ends at
  // y 155.
  options->VersionNumberText = Text("Version", holder, x, 130.0f, "", 0.6f);
}

}  // namespace

void BuildFrontEndMenus(engine::GameObject* root) {
  Menu<MenuMain>(root, "MenuMain", "", false);  // hands over to MenuMain2 at once
  BuildMainMenu(root);
  BuildOptions(root);
  BuildLegacyMenus(root);
}

}  // namespace scenes
