/*
 * Builds one mission tab as a strip of widgets under a single root and returns a MissionTabObject
 * whose handles point at them. The description and progress start empty, while the star badges and
 * the done marker start inactive, so a fresh tab shows only the strip and its skip button.
 */
#include "scenes/menus/MissionTabContent.h"

#include "scenes/menus/MenuBuildKit.h"

namespace scenes {

using namespace kit;

namespace {

constexpr engine::Color kStar{1.0f, 0.82f, 0.2f, 1.0f};
constexpr engine::Color kDone{0.3f, 0.85f, 0.35f, 1.0f};
constexpr engine::Color kTab{0.14f, 0.2f, 0.38f, 0.95f};

}  // namespace

MissionTabObject BuildMissionTab(engine::GameObject* parent, const std::string& name, float x,
                                 float y, float width) {
  MissionTabObject tab;
  engine::GameObject* root = Place(name, parent, x, y);
  tab.ParentObject = root;
  Block("Strip", root, 0.0f, 0.0f, width, 110.0f, kTab);
  // Children are placed from the strip's centre, so the left edge is negative: a width of 600
  // gives -300, badges at -260 and text at -72.
  const float left = -width * 0.5f;
  tab.Description = Text("Description", root, left + width * 0.38f, 18.0f, "", 0.55f);
  tab.Progress = Text("Progress", root, left + width * 0.38f, -26.0f, "", 0.55f);
  const char* stars[] = {"*", "**", "***", "****"};
  // The badges share one spot and differ only in star count; index 0 holds one star.
  for (const char* s : stars) {
    engine::TextMesh2D* star = Text(std::string("Stars") + s, root, left + 40.0f, 0.0f, s, 0.9f);
    star->SetColor(kStar);
    star->gameObject().SetActive(false);
    tab.Stars.emplace_back(&star->gameObject());
  }

  engine::GameObject* skip = Place("SkipMission", root, width * 0.5f - 95.0f, 0.0f);
  Block("Face", skip, 0.0f, 0.0f, 160.0f, 70.0f, kButton);
  tab.SkipBack = Text("SkipBack", skip, 2.0f, -2.0f, "SKIP", 0.7f);
  tab.SkipBack.Get()->SetColor(kShadow);
  tab.Skip = Text("Skip", skip, 0.0f, 0.0f, "SKIP", 0.7f);
  tab.SkipMissionButton = skip->AddComponent<engine::ui::ButtonEventHandler>();
  tab.SkipMission = skip;

  // Shares the skip button's centre, so the two should not show together.
  engine::TextMesh2D* done =
      Text("CompleteMission", root, width * 0.5f - 95.0f, 0.0f, "DONE!", 0.8f);
  done->SetColor(kDone);
  done->gameObject().SetActive(false);
  tab.CompleteMission = &done->gameObject();
  return tab;
}

}  // namespace scenes
