/*
 * Builds the daily task screen: a heading with the word, prize and countdown, five day rows, and
 * three tabs along the bottom. Texts that change start empty or with a placeholder, and each is
 * stored in the menu, which fills them in later. The tabs' handlers are stored before their
 * objects are taken from them.
 */
#include <string>

#include "runmenus/MenuDailyTask.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/RunEndScreens.h"

namespace scenes {

using namespace kit;

namespace {

constexpr engine::Color kDim{1.0f, 1.0f, 1.0f, 0.35f};
constexpr engine::Color kGold{0.95f, 0.78f, 0.15f, 1.0f};
constexpr engine::Color kGem{0.35f, 0.85f, 0.95f, 1.0f};
constexpr engine::Color kDone{0.3f, 0.85f, 0.35f, 1.0f};

engine::ui::ButtonEventHandler* Tab(const std::string& label, engine::GameObject* parent, float x,
                                    engine::Color colour) {
  return PlainButton(label, parent, x, 170.0f, 170.0f, colour, 80.0f);
}

}  // namespace

void BuildDailyTask(engine::GameObject* root) {
  auto* daily = Menu<MenuDailyTask>(root, "MenuDailyTask", "");
  daily->RequiresPaintSplat = true;
  daily->YOffscreenOffset = 700.0f;
  engine::GameObject* panel = PanelOf(*daily);
  // The heading hangs on this holder, while the day rows and tabs hang on the panel itself, so
  // hiding or moving the holder leaves them where they are.
  engine::GameObject* top = Place("PanelObject", panel, 0.0f, 0.0f);
  daily->PanelObject = top;
  Text("Title", top, kWidth * 0.5f, 960.0f, "DAILY TASK", 1.0f);
  Text("Caption", top, kWidth * 0.5f, 890.0f, "WORD OF THE DAY", 0.6f);
  engine::GameObject* word = Place("WODHolder", top, 0.0f, 0.0f);
  daily->WODHolder = word;
  // The dim text and the gold one share a place and a size, so the two must stay aligned if either
  // is moved.
  daily->WODOutline = Text("WODOutline", word, kWidth * 0.5f, 820.0f, "", 1.5f);
  daily->WODOutline->SetColor(kDim);
  daily->WOD = Text("WOD", word, kWidth * 0.5f, 820.0f, "", 1.5f);
  daily->WOD->SetColor(kGold);
  engine::GameObject* done = Place("DayCompleteHolder", top, 0.0f, 0.0f);
  daily->DayCompleteHolder = done;
  Text("DayComplete", done, kWidth * 0.5f, 820.0f, "DAY COMPLETE!", 1.1f)->SetColor(kDone);
  done->SetActive(false);
  daily->Prize = Text("Prize", top, kWidth * 0.45f, 740.0f, "WIN 200", 0.9f);
  // The coin and gem marks take the same spot beside the prize and would overlap if both were
  // shown.
  daily->PrizeCoin =
      &Block("PrizeCoin", top, kWidth * 0.68f, 740.0f, 50.0f, 50.0f, kGold)->gameObject();
  daily->PrizeGem =
      &Block("PrizeGem", top, kWidth * 0.68f, 740.0f, 50.0f, 50.0f, kGem)->gameObject();
  Text("NextWord", top, kWidth * 0.5f, 675.0f, "NEXT WORD IN", 0.55f);
  daily->TimeRemainingLabel = Text("TimeRemaining", top, kWidth * 0.5f, 635.0f, "", 0.9f);

  for (int day = 0; day < 5; ++day) {
    // Rows step down by 68 and their strips are 60 high, leaving a gap of 8: the first row is at
    // 560, the second at 492 and the last at 288.
    const float y = 560.0f - 68.0f * static_cast<float>(day);
    engine::GameObject* row = Place("Day" + std::to_string(day + 1), panel, kWidth * 0.5f, y);
    Block("Strip", row, 0.0f, 0.0f, kWidth - 120.0f, 60.0f, kQuiet);
    Text("Day", row, -200.0f, 0.0f, "DAY " + std::to_string(day + 1), 0.6f);
    MenuDailyTask::TaskPanel task;
    task.Prize = Text("Prize", row, 20.0f, 0.0f, "", 0.6f);
    engine::TextMesh2D* tick = Text("CompleteTick", row, 220.0f, 0.0f, "DONE", 0.6f);
    tick->SetColor(kDone);
    tick->gameObject().SetActive(false);
    task.CompleteTick = &tick->gameObject();
    // Days are appended in order, so the first entry belongs to DAY 1; its prize text and tick are
    // set before it is added.
    daily->TaskPanels.push_back(task);
  }

  // No awards tab: the game has no achievements screen for it to open.
  daily->BackButton = Tab("Back", panel, kWidth * 0.2f, kQuiet);
  daily->MissionsButton = Tab("Missions", panel, kWidth * 0.5f, kQuiet);
  daily->DailyTaskButton = Tab("Daily", panel, kWidth * 0.8f, kButton);
  daily->BackButtonObject = &daily->BackButton->gameObject();
  daily->MissionsObject = &daily->MissionsButton->gameObject();
  daily->DailyTaskObject = &daily->DailyTaskButton->gameObject();
}

}  // namespace scenes
