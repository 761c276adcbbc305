/*
 * Builds the pause menu as separate blocks on one panel: title, daily word, missions, and one
 * block per button. Each block's root is stored in the MenuPause component, so a whole block can
 * be moved by its root while its children follow. Texts that depend on progress start empty. The
 * resume block has to exist before the backdrop, which is made its child.
 */
#include "scenes/menus/PauseMenuContent.h"

#include <string>

#include "runmenus/MenuPause.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/MissionTabContent.h"

namespace scenes {

using namespace kit;

namespace {

constexpr engine::Color kWordShade{0.45f, 0.5f, 0.6f, 1.0f};
constexpr engine::Color kCoin{1.0f, 0.82f, 0.2f, 1.0f};
constexpr engine::Color kGem{0.35f, 0.9f, 1.0f, 1.0f};

void DailyWord(MenuPause& pause, engine::GameObject* panel) {
  engine::GameObject* daily = Place("Daily", panel, kWidth * 0.5f, kHeight - 330.0f);
  pause.DailyObject = daily;
  Block("Strip", daily, 0.0f, 0.0f, kWidth - 100.0f, 170.0f, kPanel);
  Text("Heading", daily, 0.0f, 55.0f, "DAILY WORD", 0.6f);

  // The word, its outline and the prize share this holder, so they can be hidden together when the
  // day complete block takes their place.
  engine::GameObject* word = Place("WODHolder", daily, 0.0f, 0.0f);
  pause.WODHolder = word;
  // The outline is built before the word at the same position, so the word draws over it and
  // covers the letters they share.
  pause.WODOutline = Text("WODOutline", word, -60.0f, 5.0f, "", 1.1f);
  pause.WODOutline.Get()->SetColor(kWordShade);
  pause.WOD = Text("WOD", word, -60.0f, 5.0f, "", 1.1f);
  pause.PrizeText = Text("Prize", word, 200.0f, 10.0f, "", 0.7f);
  // The coin and gem captions occupy one spot; only the one matching the prize should be active.
  engine::TextMesh2D* coin = Text("PrizeCoin", word, 200.0f, -25.0f, "COINS", 0.5f);
  coin->SetColor(kCoin);
  pause.PrizeCoin = &coin->gameObject();
  engine::TextMesh2D* gem = Text("PrizeGem", word, 200.0f, -25.0f, "GEMS", 0.5f);
  gem->SetColor(kGem);
  pause.PrizeGem = &gem->gameObject();

  engine::GameObject* done = Place("DayComplete", daily, 0.0f, 0.0f);
  Text("Done", done, 0.0f, 5.0f, "DAY COMPLETE!", 0.9f);
  done->SetActive(false);
  pause.DayCompleteHolder = done;
  pause.TimeRemaining = Text("TimeRemaining", daily, 0.0f, -55.0f, "", 0.6f);
}

void Missions(MenuPause& pause, engine::GameObject* panel) {
  engine::GameObject* missions = Place("Missions", panel, kWidth * 0.5f, kHeight * 0.5f - 46.0f);
  pause.MissionsObject = missions;
  Text("Heading", missions, 0.0f, 182.0f, "MISSIONS", 0.7f);
  // Tabs sit at 115, 0 and -115 from the block's centre. Each strip is 110 high, which leaves 5
  // between them.
  for (int k = 0; k < 3; ++k)
    pause.MissionTabs[static_cast<std::size_t>(k)] = BuildMissionTab(
        missions, "MissionTab" + std::to_string(k), 0.0f, 115.0f - 115.0f * k, kWidth - 100.0f);
}

// A block holding one button, so that the block slides and the button goes with it.
engine::GameObject* ButtonBlock(const char* name, const char* label, engine::GameObject* panel,
                                float x, float y, float w, engine::Color colour,
                                engine::Handle<engine::ui::ButtonEventHandler>& button) {
  engine::GameObject* block = Place(name, panel, x, y);
  button = PlainButton(label, block, 0.0f, 0.0f, w, colour);
  return block;
}

}  // namespace

void BuildPauseMenu(engine::GameObject* root) {
  auto* pause = Menu<MenuPause>(root, "MenuPause", "", false);
  pause->RequiresShadowBackground = true;
  pause->RequiresAudioFilter = true;
  pause->ShouldPlayMusic = false;
  // One full screen width to the left: a block centred at 0.8 of the width would end up at -0.2 of
  // it.
  pause->leftOffset = {-kWidth, 0.0f, 0.0f};
  engine::GameObject* panel = PanelOf(*pause);
  engine::GameObject* title = Place("TitleBlock", panel, kWidth * 0.5f, kHeight - 170.0f);
  Text("Title", title, 0.0f, 0.0f, "Paused", 1.4f);
  pause->TitleObject = title;
  DailyWord(*pause, panel);
  Missions(*pause, panel);
  pause->ResumeObject = ButtonBlock("ResumeBlock", "Resume", panel, kWidth * 0.5f, 270.0f, 360.0f,
                                    kButton, pause->ResumeButton);
  // The panel behind the blocks slides with the last of them, so it never stays on the
  // screen empty once they have gone; a little farther than they are, so it draws first.
  engine::Sprite2D* backdrop =
      Block("Backdrop", pause->ResumeObject.Get(), 0.0f, kHeight * 0.5f - 270.0f, kWidth - 60.0f,
            kHeight - 220.0f, kPanel);
  // Block's y offset already cancels the resume block's own 270, centring the backdrop on the
  // screen: at a height of 1133, 270 + 296.5 is 566.5. Adding to that position changes only the
  // depth.
  backdrop->transform().SetLocalPosition(backdrop->transform().localPosition() +
                                         engine::Vector3{0.0f, 0.0f, 0.5f});
  // The bottom row: Home, Settings and Shop centred at 0.2, 0.5 and 0.8 of the width.
  pause->HomeObject = ButtonBlock("HomeBlock", "Home", panel, kWidth * 0.2f, 160.0f, 190.0f, kQuiet,
                                  pause->HomeButton);
  pause->ShopObject = ButtonBlock("ShopBlock", "Shop", panel, kWidth * 0.8f, 160.0f, 190.0f, kQuiet,
                                  pause->ShopButton);
  pause->SettingsObject = ButtonBlock("SettingsBlock", "Settings", panel, kWidth * 0.5f, 160.0f,
                                      190.0f, kQuiet, pause->SettingsButton);
}

}  // namespace scenes
