/*
 * Fills one tab's widgets from a mission and plays its completion as a chain of two coroutines.
 * AnimateComplete stores the next mission and starts the badge pulse, the pulse starts the scroll,
 * and the scroll swaps the missions while the tab is off screen. UpdateWithMission has to come
 * first, because the animation relies on the mission and badge index it records. IsAnimating stays
 * set over the whole chain, and the shared lifetime record tells the coroutines whether the tab
 * still exists.
 */
#include "runmenus/MissionTabObject.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/text/NumberText.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get())
    go->SetActive(active);
}

void SetText(const engine::Handle<engine::TextMesh2D>& mesh, const std::string& text) {
  if (engine::TextMesh2D* m = mesh.Get())
    m->SetText(text);
}

// A run being played takes the screen back from any tab animation.
bool RunIsPlaying() {
  return GameData::GameState == GameState::Playing;
}

// Not clamped: a leg's last step can pass 1, as t = 0.36 with half = 0.35 gives about 1.03. A zero
// half counts as finished, which avoids dividing by zero.
float Fraction(float t, float half) {
  return half > 0.0f ? t / half : 1.0f;
}

}  // namespace

MissionTabObject::MissionTabObject() : lifetime_(std::make_shared<Lifetime>(Lifetime{this})) {}

// A copy gets a lifetime record of its own. With a shared one, destroying either tab would cut off
// the other's animation, and the copy's coroutines would act on the original.
MissionTabObject::MissionTabObject(const MissionTabObject& other)
    : lifetime_(std::make_shared<Lifetime>(Lifetime{this})) {
  CopyFields(other);
}

MissionTabObject& MissionTabObject::operator=(const MissionTabObject& other) {
  if (this != &other)
    CopyFields(other);
  return *this;
}

// Leaves out lifetime_, so an assigned-to tab keeps its record and its running coroutines still
// find it. A new field has to be added here by hand, or copies lose it.
void MissionTabObject::CopyFields(const MissionTabObject& other) {
  ParentObject = other.ParentObject;
  Description = other.Description;
  Skip = other.Skip;
  SkipBack = other.SkipBack;
  Progress = other.Progress;
  Stars = other.Stars;
  SkipMissionButton = other.SkipMissionButton;
  SkipMission = other.SkipMission;
  CompleteMission = other.CompleteMission;
  currentMission = other.currentMission;
  nextMission = other.nextMission;
  startPos = other.startPos;
  activeStars = other.activeStars;
  IsAnimating = other.IsAnimating;
}

MissionTabObject::~MissionTabObject() {
  // The record outlives the tab for as long as a coroutine holds it; the null is what those
  // coroutines test after each wait.
  lifetime_->tab = nullptr;
}

void MissionTabObject::UpdateWithMission(Mission* mission, bool resetPos) {
  engine::GameObject* parent = ParentObject.Get();
  // The rest place is captured once, while startPos still holds the marker value, so later calls
  // made in mid-scroll don't take a moving position for the rest.
  if (startPos == kUncapturedPos && parent != nullptr)
    startPos = parent->transform().localPosition();
  if (mission == nullptr)
    return;

  const bool done = mission->Progress() >= static_cast<float>(mission->Goal());
  SetActive(SkipMission, !done);
  SetActive(CompleteMission, done);
  SetText(Skip, done ? "COMPLETE" : "SKIP");
  SetText(SkipBack, done ? "COMPLETE" : "SKIP");

  for (const engine::Handle<engine::GameObject>& star : Stars)
    SetActive(star, false);
  SetText(Description, Mission::GenerateDescriptionFromMission(*mission));

  if (mission->Type() == MissionType::NoMoreMissions) {
    SetText(Progress, "");
  } else {
    // Stars count from 1 and badges from 0: a three-star mission lights entry 2. A star count
    // without a badge lights none.
    const int badge = mission->Stars() - 1;
    if (badge >= 0 && badge < static_cast<int>(Stars.size())) {
      SetActive(Stars[static_cast<std::size_t>(badge)], true);
      activeStars = badge;
    }
    // Adding 0.5 before the cast rounds to the nearest whole number: 1249.6 shows as 1250, where a
    // plain cast would give 1249.
    SetText(Progress,
            engine::text::FormatGrouped(static_cast<std::int64_t>(mission->Progress() + 0.5f)) +
                " / " + engine::text::FormatGrouped(mission->Goal()));
  }

  currentMission = mission;
  if (resetPos)
    ResetToStartPos();
}

void MissionTabObject::ResetToStartPos() {
  if (engine::GameObject* parent = ParentObject.Get())
    parent->transform().SetLocalPosition(startPos);
  // A coroutine cut short by a run leaves the flag set, so this reset is what lets the skip button
  // answer again when the tab is next shown.
  IsAnimating = false;
}

void MissionTabObject::AnimateComplete(Mission* next) {
  nextMission = next;
  if (currentMission == nullptr || activeStars < 0 || activeStars >= static_cast<int>(Stars.size()))
    return;
  csVellDash* host = csVellDash::Instance();
  if (host == nullptr) {
    // Nothing to run the animation on: the next mission takes the tab at once.
    UpdateWithMission(next, true);
    return;
  }
  IsAnimating = true;
  host->StartCoroutine(
      ScaleUpDown(Stars[static_cast<std::size_t>(activeStars)], {1.2f, 1.2f, 1.2f}, 0.7f));
}

engine::Routine MissionTabObject::ScaleUpDown(engine::Handle<engine::GameObject> objToScale,
                                              engine::Vector3 scaleTo, float time) {
  // The coroutine itself is static and receives a share of the lifetime record, so its frame holds
  // no pointer to this tab.
  return ScaleUpDownRoutine(lifetime_, objToScale, scaleTo, time);
}

engine::Routine MissionTabObject::ScrollOffThenOnScreen(
    engine::Handle<engine::GameObject> objToScroll, engine::Vector3 posOffScreenRight,
    engine::Vector3 posOffScreenLeft, float time) {
  return ScrollRoutine(lifetime_, objToScroll, posOffScreenRight, posOffScreenLeft, time);
}

// The routines reach the tab only through its lifetime record, read again after every
// wait: the owning menu, and the tab with it, may be gone by the next frame.
engine::Routine MissionTabObject::ScaleUpDownRoutine(std::shared_ptr<Lifetime> life,
                                                     engine::Handle<engine::GameObject> objToScale,
                                                     engine::Vector3 scaleTo, float time) {
  const float half = time * 0.5f;
  engine::GameObject* star = objToScale.Get();
  // With no star object both ends are equal, and the legs still run their time before the tab
  // scrolls.
  const engine::Vector3 from = star != nullptr ? star->transform().localScale() : scaleTo;
  for (int leg = 0; leg < 2; ++leg) {
    const engine::Vector3 a = leg == 0 ? from : scaleTo;
    const engine::Vector3 b = leg == 0 ? scaleTo : from;
    float t = 0.0f;
    while (t < half) {
      t += engine::Time::deltaTime();
      if (RunIsPlaying() || life->tab == nullptr)
        co_return;
      if (engine::GameObject* go = objToScale.Get())
        go->transform().SetLocalScale(engine::Vector3::Lerp(a, b, Fraction(t, half)));
      co_await engine::WaitForEndOfFrame{};
    }
  }
  // Read again because the tab may have gone during the last leg's closing wait.
  MissionTabObject* tab = life->tab;
  engine::GameObject* parent = tab != nullptr ? tab->ParentObject.Get() : nullptr;
  csVellDash* host = csVellDash::Instance();
  if (parent == nullptr || host == nullptr)
    co_return;
  // Keeping y and z makes the scroll purely horizontal, from x = 5 on one side to x = -5 on the
  // other, with half a second for each direction.
  const engine::Vector3 p = parent->transform().localPosition();
  host->StartCoroutine(
      tab->ScrollOffThenOnScreen(tab->ParentObject, {5.0f, p.y, p.z}, {-5.0f, p.y, p.z}, 1.0f));
}

engine::Routine MissionTabObject::ScrollRoutine(std::shared_ptr<Lifetime> life,
                                                engine::Handle<engine::GameObject> objToScroll,
                                                engine::Vector3 posOffScreenRight,
                                                engine::Vector3 posOffScreenLeft, float time) {
  const float half = time * 0.5f;
  engine::GameObject* object = objToScroll.Get();
  if (object == nullptr)
    co_return;
  const engine::Vector3 home = object->transform().localPosition();
  GameAudioController::PlayMissionBack();
  float t = 0.0f;
  while (t < half) {
    t += engine::Time::deltaTime();
    if (RunIsPlaying() || life->tab == nullptr)
      co_return;
    if (engine::GameObject* go = objToScroll.Get())
      go->transform().SetLocalPosition(
          engine::Vector3::Lerp(home, posOffScreenRight, Fraction(t, half)));
    co_await engine::WaitForEndOfFrame{};
  }
  if (engine::GameObject* go = objToScroll.Get())
    go->transform().SetLocalPosition(posOffScreenLeft);
  // The swap happens while the tab stands off to the left. Passing false matters: a reset would
  // put the tab back at its rest place and clear IsAnimating before the scroll in.
  if (MissionTabObject* tab = life->tab)
    tab->UpdateWithMission(tab->nextMission, false);
  co_await engine::WaitForEndOfFrame{};

  t = 0.0f;
  bool soundPlayed = false;
  while (t < half) {
    t += engine::Time::deltaTime();
    // With the one-second scroll each leg lasts 0.5 s, so the sound comes in the last tenth of the
    // way in, and the flag keeps it to one play.
    if (t > 0.4f && !soundPlayed) {
      soundPlayed = true;
      GameAudioController::PlayMissionForward();
    }
    if (RunIsPlaying() || life->tab == nullptr)
      co_return;
    if (engine::GameObject* go = objToScroll.Get())
      go->transform().SetLocalPosition(
          engine::Vector3::Lerp(posOffScreenLeft, home, Fraction(t, half)));
    co_await engine::WaitForEndOfFrame{};
  }
  if (MissionTabObject* tab = life->tab)
    tab->IsAnimating = false;
}
