/*
 * Builds the display shown during a run and hands its parts to the MenuPlay component, which
 * drives them. The helpers come in two kinds: some return a filled struct for the caller to store,
 * others write straight into the menu's fields. Parts that come and go are built hidden, each
 * under one holder that can be switched as a whole. Positions are virtual pixels worked out so
 * that neighbouring groups do not overlap, so moving one group means checking the numbers of the
 * others.
 */
#include "scenes/menus/HeadsUpContent.h"

#include <memory>
#include <string>

#include "platform/display/SpriteLibrary.h"
#include "runmenus/MenuPlay.h"
#include "scenes/menus/MenuBuildKit.h"

namespace scenes {

using namespace kit;

namespace {

// The score bars' centre piece: one unit of width per character of the number.
constexpr const char* kBarPiece = "hud_bar";
// Also the texture's width in pixels, so an x scale of 5 draws a centre piece 100 wide.
constexpr float kBarPieceWidth = 20.0f;
constexpr float kBarHeight = 52.0f;

constexpr engine::Color kBar{0.06f, 0.09f, 0.2f, 1.0f};
constexpr engine::Color kSlot{0.05f, 0.08f, 0.18f, 0.85f};
constexpr engine::Color kFill{0.3f, 0.8f, 1.0f, 1.0f};
constexpr engine::Color kFlame{1.0f, 0.45f, 0.1f, 1.0f};
constexpr engine::Color kWordShade{0.45f, 0.5f, 0.6f, 1.0f};

// The piece is a strip 20 pixels wide and 1 high, all white so that the sprite's colour alone
// decides its look. It is registered by name, and ScoreBar refers to it by that name, so this runs
// before the first bar is built.
void RegisterBarPiece() {
  auto texture = std::make_shared<engine::Texture>(static_cast<int>(kBarPieceWidth), 1);
  texture->name = kBarPiece;
  for (int x = 0; x < static_cast<int>(kBarPieceWidth); ++x)
    texture->SetPixel(x, 0, engine::Color::White());
  engine::display::SpriteLibrary::Register(kBarPiece, engine::Sprite::Whole(texture));
}

// The holder stands at x 0, so the pieces inside use screen x, while their y is relative to the
// bar. The two end caps are separate from the centre, which lets the bar widen by scaling the
// centre and moving the caps without stretching them.
MenuPlay::ScalingScoreBar ScoreBar(engine::GameObject* panel, const std::string& name, float y) {
  MenuPlay::ScalingScoreBar bar;
  engine::GameObject* holder = Place(name, panel, 0.0f, y);
  const float x = kWidth - 130.0f;
  bar.BarLeft = Block("BarLeft", holder, x - 60.0f, 0.0f, 26.0f, kBarHeight, kBar);
  bar.BarRight = Block("BarRight", holder, x + 60.0f, 0.0f, 26.0f, kBarHeight, kBar);
  engine::GameObject* centre = Place("BarCenter", holder, x, 0.0f);
  // The texture is 1 pixel high, so the y scale is the height itself; x stays in units of one
  // character, here a single one.
  centre->transform().SetLocalScale({1.0f, kBarHeight, 1.0f});
  auto* piece = centre->AddComponent<engine::Sprite2D>();
  piece->SetSprite(kBarPiece);
  piece->SetColor(kBar);
  bar.BarCenter = piece;
  bar.Score = Text("Score", holder, x, 0.0f, "0", 0.9f);
  return bar;
}

// The two positions differ only in y. At rest the centre is at 1253 and the backdrop's lower edge
// at 1188, above the 1133 edge and so out of sight; dropped, it is centred at 893 and covers 828
// to 958. It therefore needs no hiding between uses.
void Notification(MenuPlay& hud, engine::GameObject* panel) {
  // Right of the power-up slots' column (its right edge at 118), to the screen's edge but 30.
  const float left = 130.0f, right = kWidth - 30.0f;
  hud.OrigNotificationPos = {(left + right) * 0.5f, kHeight + 120.0f, 0.0f};
  hud.NotificationDropDownPos = {(left + right) * 0.5f, kHeight - 240.0f, 0.0f};
  engine::GameObject* drop = Place("Notification", panel, 0.0f, 0.0f);
  drop->transform().SetLocalPosition(hud.OrigNotificationPos);
  Block("Backdrop", drop, 0.0f, 0.0f, right - left, 130.0f, kPanel);
  hud.NotificationObject = drop;
  hud.NotificationTitle = Text("Title", drop, 0.0f, 20.0f, "", 0.9f);
  // The shaded word and the plain one share one position; the plain one is made second so that it
  // lies over the shaded one.
  hud.WordBlack = Text("WordBlack", drop, 0.0f, -30.0f, "", 0.9f);
  hud.WordBlack.Get()->SetColor(kWordShade);
  hud.WordWhite = Text("WordWhite", drop, 0.0f, -30.0f, "", 0.9f);
}

// All four slots start at the same place and are told apart only once the menu moves them. The
// offset is 110 along y, 14 more than the 96 high background, so slots one offset apart leave a
// gap.
void Slots(MenuPlay& hud, engine::GameObject* panel) {
  const char* names[] = {"Slot1", "Slot2", "Slot3", "Slot4"};
  for (const char* name : names) {
    MenuPlay::PowerupFill slot;
    engine::GameObject* holder = Place(name, panel, 70.0f, kHeight - 270.0f);
    slot.Holder = holder;
    slot.leftOffset = {0.0f, 110.0f, 0.0f};
    slot.BackgroundSprite = Block("Background", holder, 0.0f, 0.0f, 96.0f, 96.0f, kSlot);
    // The timer strip lies 6 inside the background's left and right edges and 3 above its bottom
    // edge.
    engine::GameObject* fill = Place("Fill", holder, 0.0f, -40.0f);
    fill->transform().SetLocalScale({84.0f, 10.0f, 1.0f});
    auto* clipped = fill->AddComponent<engine::ClippedSprite2D>();
    clipped->SetSprite(kPlain);
    clipped->SetColor(kFill);
    slot.Animator.Fill = clipped;
    // Every slot carries all the power-up words at one spot, each hidden, so showing a power-up
    // means switching on exactly one of them.
    const auto icon = [holder](const char* iconName, const char* label) {
      engine::TextMesh2D* text = Text(iconName, holder, 0.0f, 8.0f, label, 0.6f);
      text->gameObject().SetActive(false);
      return &text->gameObject();
    };
    slot.Magnet = icon("Magnet", "MAGNET");
    slot.DoubleJump = icon("DoubleJump", "JUMP x2");
    slot.ScoreMutliplier = icon("ScoreMultiplier", "SCORE x2");
    slot.Helmet = icon("Helmet", "HELMET");
    // A child of the helmet text, so it shows and hides with it and takes its 0.6 scale: the 120
    // by 6 line is drawn 72 by 3.6, and its -30 becomes 18 below the word.
    slot.HelmetSprite = Block("HelmetLine", slot.Helmet.Get(), 0.0f, -30.0f, 120.0f, 6.0f, kFill);
    // The amount's box and number hang on the holder, not on the helmet word, so hiding the word
    // leaves them as they are.
    slot.AmountHolderSprite = Block("AmountHolder", holder, 34.0f, 34.0f, 34.0f, 28.0f, kButton);
    slot.HelmetAmount = Text("HelmetAmount", holder, 34.0f, 34.0f, "", 0.5f);
    holder->SetActive(false);
    // The list takes a copy of the slot, so every field has to be set before this point.
    hud.PowerupFills.push_back(slot);
  }
}

// The two words share one spot on the face and are both active as built; the menu has to leave on
// the one that applies. The face ends at about x 670, short of the glider flame's left edge at
// about 685.
MenuPlay::Powerup Consumable(engine::GameObject* panel, const std::string& name, float y) {
  MenuPlay::Powerup button;
  // Left of the glider meter's column.
  engine::GameObject* go = Place(name, panel, kWidth - 150.0f, y);
  Block("Face", go, 0.0f, 0.0f, 130.0f, 100.0f, kButton);
  button.PowerupButtonObject = go;
  button.PowerupButton = go->AddComponent<engine::ui::ButtonEventHandler>();
  button.SuperBoost = &Text("SuperBoost", go, 0.0f, 16.0f, "BOOST", 0.65f)->gameObject();
  button.DeathRocket = &Text("DeathRocket", go, 0.0f, 16.0f, "ROCKET", 0.65f)->gameObject();
  button.PowerupAmount = Text("Amount", go, 0.0f, -24.0f, "0", 0.65f);
  go->SetActive(false);
  return button;
}

// Everything here is placed relative to the meter, which stands near the right edge. The label's
// odd x cancels that: kWidth - 50 less (kWidth / 2 - 50) is kWidth / 2, the middle of the screen.
// As a child of the meter it still shows and hides with it.
void Glider(MenuPlay& hud, engine::GameObject* panel) {
  engine::GameObject* meter = Place("GliderBar", panel, kWidth - 50.0f, kHeight * 0.5f);
  hud.GliderBarObject = meter;
  Block("Track", meter, 0.0f, 0.0f, 30.0f, 320.0f, kSlot);
  // The heights are set before the flame is placed, since the flame starts at initGliderY. A climb
  // of 300 from -150 ends at 150, leaving 10 of the 320 high track free at each end.
  hud.GLIDER_BAR_MAX_Y = 300.0f;
  hud.initGliderY = -150.0f;
  engine::GameObject* flame = Place("Flame", meter, 0.0f, hud.initGliderY);
  Block("Fire", flame, 0.0f, 0.0f, 40.0f, 24.0f, kFlame);
  hud.FireEffect = flame;
  engine::TextMesh2D* max = Text("MaxBoost", meter, -20.0f, 190.0f, "MAX!", 0.7f);
  max->SetColor(kFlame);
  max->gameObject().SetActive(false);
  hud.MaxBoostText = &max->gameObject();
  // Under the score and coin bars, over the sky: the car glides in the lower half.
  hud.GliderBarLabel =
      Text("Label", meter, -(kWidth * 0.5f - 50.0f), kHeight * 0.5f - 215.0f, "", 0.6f);
  meter->SetActive(false);
}

// The text is a child and carries the size as its own scale, so the returned holder keeps a scale
// of 1 and can be moved or scaled without regard to the text.
engine::GameObject* Prompt(engine::GameObject* panel, const std::string& name, float x, float y,
                           const std::string& text, float size) {
  engine::GameObject* go = Place(name, panel, x, y);
  Text("Text", go, 0.0f, 0.0f, text, size);
  go->SetActive(false);
  return go;
}

void Prompts(MenuPlay& hud, engine::GameObject* panel) {
  hud.TapGliderCenter = Prompt(panel, "TapGliderCenter", kWidth * 0.5f, kHeight * 0.62f,
                               "TAP TAP TAP TO FILL YOUR GLIDER!", 0.8f);
  hud.TapGliderSide =
      Prompt(panel, "TapGliderSide", kWidth - 130.0f, kHeight * 0.5f + 200.0f, "TAP!", 0.8f);
  hud.TiltGliderCenter =
      Prompt(panel, "TiltGliderCenter", kWidth * 0.5f, kHeight * 0.62f, "TILT TO STEER!", 1.1f);
  hud.TiltGliderSide = Prompt(panel, "TiltGliderSide", 130.0f, kHeight * 0.5f, "TILT", 0.8f);

  engine::GameObject* caption = Place("Tutorial", panel, kWidth * 0.5f, kHeight * 0.7f);
  hud.tutorial = caption;
  hud.tutorialText = Text("Caption", caption, 0.0f, 0.0f, "", 1.0f);
  // Hints are active themselves and hidden only through the caption. Up, down and tap share one
  // spot and would overlap if shown together.
  const auto hint = [caption](const char* name, float x, float y, const char* text) {
    return &Text(name, caption, x, y, text, 1.4f)->gameObject();
  };
  hud.TutorialLeftArrow = hint("Left", -200.0f, -90.0f, "<<");
  hud.TutorialRightArrow = hint("Right", 200.0f, -90.0f, ">>");
  hud.TutorialUpArrow = hint("Up", 0.0f, -90.0f, "^^");
  hud.TutorialDownArrow = hint("Down", 0.0f, -90.0f, "vv");
  hud.FingerTap = hint("FingerTap", 0.0f, -90.0f, "TAP TAP");
  caption->SetActive(false);

  hud.ResumeLabel = Text("ResumeLabel", panel, kWidth * 0.5f, kHeight * 0.6f, "GET READY", 1.0f);
  hud.ResumeLabel.Get()->gameObject().SetActive(false);
  // The countdown scales its number from 3 down to 1; the holder makes 1 a large size.
  engine::GameObject* count = Place("ResumeCountdown", panel, kWidth * 0.5f, kHeight * 0.5f);
  // The scales multiply, so the countdown's 3 is drawn at 6.6 and its 1 at 2.2.
  count->transform().SetLocalScale({2.2f, 2.2f, 1.0f});
  hud.ResumeCountdownLabel = Text("Count", count, 0.0f, 0.0f, "", 1.0f);
  hud.ResumeCountdownLabel.Get()->gameObject().SetActive(false);
}

}  // namespace

void BuildHeadsUp(engine::GameObject* root) {
  RegisterBarPiece();
  auto* hud = Menu<MenuPlay>(root, "MenuPlay", "", false);
  engine::GameObject* panel = PanelOf(*hud);
  hud->ScalingScore = ScoreBar(panel, "ScoreBar", kHeight - 55.0f);
  // ScoreText is the same text object as the one inside the bar, not a second one, so the bar must
  // be built first; the coin text works the same way.
  hud->ScoreText = hud->ScalingScore.Score;
  hud->CoinScore = ScoreBar(panel, "CoinBar", kHeight - 120.0f);
  hud->CoinText = hud->CoinScore.Score;
  hud->ScoreMultiplierText = Text("Multiplier", panel, 70.0f, kHeight - 55.0f, "x1", 1.0f);
  hud->PauseButton = PlainButton("II", panel, 70.0f, kHeight - 140.0f, 90.0f, kQuiet);
  Notification(*hud, panel);
  Slots(*hud, panel);
  // What the start of a run offers stands above the car, whichever lane it takes: the
  // consumables on the right over the road ahead, the free boost in the top corner beside
  // the pause button, above the notification's drop.
  hud->Powerup1 = Consumable(panel, "Powerup1", 620.0f);
  hud->Powerup2 = Consumable(panel, "Powerup2", 510.0f);
  hud->BoostButton =
      PlainButton("FREE BOOST", panel, 240.0f, kHeight - 133.0f, 230.0f, kButton, 80.0f);
  Glider(*hud, panel);
  Prompts(*hud, panel);
}

}  // namespace scenes
