/*
 * Fills three existing mission tabs in place, building one row of widgets for each and storing
 * handles to them. Badges and completed markers start inactive and the mission texts empty, so the
 * rows carry no mission state until something fills them in.
 */
#include "scenes/menus/MissionTabWidgets.h"

#include <string>

#include "scenes/menus/MenuWidgets.h"

namespace scenes {

using namespace widgets;

void BuildMissionTabs(engine::GameObject* parent, std::array<MissionTabObject, 3>& tabs,
                      float topY) {
  constexpr float kRow = 120.0f;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    MissionTabObject& tab = tabs[i];
    // Rows step down by 120 from topY: 600 gives 600, 480 and 360. The 108-high backing leaves a
    // gap of 12 between them.
    const float y = topY - kRow * static_cast<float>(i);
    engine::GameObject* row = Place("MissionTab" + std::to_string(i), parent, kWidth * 0.5f, y);
    tab.ParentObject = row;
    Block("Back", row, 0.0f, 0.0f, kWidth - 100.0f, kRow - 12.0f, kQuiet);
    tab.Description = Text("Description", row, -40.0f, 18.0f, "", 0.5f);
    tab.Progress = Text("Progress", row, -40.0f, -26.0f, "", 0.55f);
    // The array belongs to the caller, so old handles are dropped first; otherwise a second build
    // would leave eight badges instead of four.
    tab.Stars.clear();
    for (int stars = 1; stars <= 4; ++stars) {
      engine::GameObject* badge = Place("Stars" + std::to_string(stars), row, -255.0f, 0.0f);
      Block("Badge", badge, 0.0f, 0.0f, 56.0f, 56.0f, kButton);
      Text("Count", badge, 0.0f, 0.0f, std::to_string(stars), 0.8f);
      badge->SetActive(false);
      tab.Stars.emplace_back(badge);
    }
    engine::GameObject* skip = Place("SkipMission", row, 225.0f, 0.0f);
    tab.SkipMission = skip;
    tab.SkipMissionButton = PlainButton("Skip", skip, 0.0f, 0.0f, 120.0f, 70.0f, kButton);
    // The button brings its own label, blanked here because the shadowed SKIP pair below replaces
    // it.
    if (auto* label =
            tab.SkipMissionButton->gameObject().GetComponentInChildren<engine::TextMesh2D>(true))
      label->SetText("");
    tab.SkipBack = Text("SkipBack", skip, 2.0f, -2.0f, "SKIP", 0.6f);
    tab.SkipBack->SetColor(kShadow);
    tab.Skip = Text("Skip", skip, 0.0f, 0.0f, "SKIP", 0.6f);
    engine::GameObject* done = Place("CompleteMission", row, 225.0f, 0.0f);
    tab.CompleteMission = done;
    Text("Done", done, 0.0f, 0.0f, "DONE", 0.6f);
    done->SetActive(false);
  }
}

}  // namespace scenes
