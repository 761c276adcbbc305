/*
 * Shows the player's rank (badges, levels, multipliers, rewards and the star bar) and animates the
 * bar when a skipped mission adds stars. NoteSkipPaid records the totals, FillForSkip turns that
 * record into a fill, and RequestFill starts it or queues it behind a running one.
 * UpdateProgressBar moves the bar, carries surplus stars into the next rank and then takes the
 * next fill from the queue. The coroutines run on the owning component and find the panel again
 * through its handle after each wait.
 */
#include "runmenus/RankPanel.h"

#include <algorithm>
#include <string>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Sprite2D.h"
#include "runmenus/MenuParts.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/MissionBadges.h"
#include "shared/progress/PlayerData.h"

using menu_parts::SetText;

namespace {

constexpr int kLastRank = Mission::kRankCount - 1;

const Mission::Rank& RankAt(int index) {
  // Clamping lets callers pass a rank beyond the table: they get the last rank, and a negative
  // index gets the first.
  return Mission::Ranks[static_cast<std::size_t>(std::clamp(index, 0, kLastRank))];
}

float BarX(const engine::Handle<engine::GameObject>& bar) {
  const engine::GameObject* go = bar.Get();
  // A missing bar reads as empty, so a fill without one doesn't reach the rank-up step.
  return go != nullptr ? go->transform().localScale().x : 0.0f;
}

void SetBarX(const engine::Handle<engine::GameObject>& bar, float x) {
  if (engine::GameObject* go = bar.Get()) {
    engine::Vector3 scale = go->transform().localScale();
    scale.x = x;
    go->transform().SetLocalScale(scale);
  }
}

// The present rank's share of the full bar; a rank that needs no stars counts as empty.
float PresentFill() {
  const int needed = RankAt(Mission::CurrentRank).StarsInLevel;
  if (needed <= 0)
    return 0.0f;
  // With 3 of 12 stars the bar stands at a quarter of XP_BAR_MAX_FILL.
  return static_cast<float>(Mission::StarsInRank) / static_cast<float>(needed) *
         RankPanel::XP_BAR_MAX_FILL;
}

// A copy of a badge's widgets (its sprites and texts, with their places) under a holder.
engine::GameObject* CopyBadge(const engine::GameObject& source, engine::GameObject* parent) {
  // Copies the names, local places and scales, sprites and texts, then does the same for the
  // children. Other components aren't carried over, so a badge that gains a new kind of widget
  // needs a branch here.
  engine::GameObject* copy = source.scene().CreateGameObject(source.name());
  copy->transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, false);
  copy->transform().SetLocalPosition(source.transform().localPosition());
  copy->transform().SetLocalScale(source.transform().localScale());
  if (const auto* sprite = source.GetComponent<engine::Sprite2D>()) {
    auto* copied = copy->AddComponent<engine::Sprite2D>();
    copied->SetSprite(sprite->spriteName());
    copied->SetColor(sprite->color());
  }
  if (const auto* text = source.GetComponent<engine::TextMesh2D>()) {
    auto* copied = copy->AddComponent<engine::TextMesh2D>();
    copied->SetText(text->text());
    copied->SetColor(text->color());
  }
  for (int i = 0; i < source.transform().childCount(); ++i)
    CopyBadge(source.transform().GetChild(i)->gameObject(), copy);
  return copy;
}

engine::Handle<engine::GameObject> PlaceBadge(int level,
                                              const engine::Handle<engine::GameObject>& holder) {
  const MissionBadges* badges = MissionBadges::Instance;
  const engine::GameObject* badge = badges != nullptr ? badges->GetBadgeAtLevel(level) : nullptr;
  if (badge == nullptr)
    return {};
  engine::GameObject* copy = CopyBadge(*badge, holder.Get());
  copy->SetActive(true);
  // Replaces the place CopyBadge took from the source, so the badge sits at its holder's origin.
  copy->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  return engine::Handle<engine::GameObject>(copy);
}

}  // namespace

void RankPanel::SetMultiplierText(int currentRank) {
  // The badges from the previous call are destroyed first, as this method runs after every
  // completed fill and copies would otherwise pile up in the holders.
  for (engine::Handle<engine::GameObject>* badge : {&rightBadge, &leftBadge}) {
    if (engine::GameObject* go = badge->Get())
      engine::Object::Destroy(go);
    *badge = {};
  }
  leftBadge = PlaceBadge(currentRank + 1, LeftBadgeParent);
  rightBadge = PlaceBadge(currentRank + 2, RightBadgeParent);
  const std::string level = std::to_string(currentRank + 1);
  SetText(CurrentLevel, level);
  SetText(CurrentLevelBack, level);
  // Ranks count from 0 and shown levels from 1: rank 4 shows level 5 and next level 6. The last
  // rank has no next level, so that text is left blank.
  const std::string next = currentRank < kLastRank ? std::to_string(currentRank + 2) : "";
  SetText(NextLevel, next);
  SetText(NextLevelBack, next);
  const int multiplier = Mission::CurrentMultiplier + 1;
  SetText(CurrentMultiplier, "x" + std::to_string(multiplier) + " multiplier");
  SetText(NextMultiplier, "x" + std::to_string(currentRank + 2) + " multiplier");
  SetText(CurrentMultiplierStar, "x" + std::to_string(multiplier));
  const Mission::Rank& rank = RankAt(Mission::CurrentRank);
  // The next star's multiplier grows only when the present rank's reward is a multiplier: from x4
  // it shows x5 in that case and x4 otherwise.
  const int nextStar = multiplier + (rank.Reward == Mission::RankRewards::Multiplier ? 1 : 0);
  SetText(NextMultiplierStar, "x" + std::to_string(nextStar));
  SetText(NextRankCoinAmount, std::to_string(rank.CoinReward));
  SetText(ProgressToNext,
          std::to_string(Mission::StarsInRank) + "/" + std::to_string(rank.StarsInLevel));
  UpdateCoinGem();
}

void RankPanel::UpdateCoinGem() {
  SetText(CoinAmount, engine::text::FormatGrouped(GameData::CoinsToSpend()));
  SetText(GemAmount, engine::text::FormatGrouped(GameData::GemsToSpend));
}

void RankPanel::SetBarFromMissions() {
  SetBarX(XPBarFill, PresentFill());
}

void RankPanel::ClearFills() {
  // Dropping the flag along with the queue matters because a fill stopped by a run leaves it set,
  // and later requests would then only queue up.
  fillQueue_.clear();
  fillRunning_ = false;
}

void RankPanel::NoteSkipPaid(const Mission& mission) {
  // Must be called before the completion changes the rank totals: the fill has to start from the
  // stars and rank the player had when paying.
  skip_ = {mission.Stars(), Mission::StarsInRank, Mission::CurrentRank};
}

void RankPanel::FillForSkip() {
  RequestFill(skip_.stars, skip_.missionCurrentStars, skip_.currentRank);
}

void RankPanel::RequestFill(int stars, int missionCurrentStars, int currentRank) {
  const Fill fill{stars, missionCurrentStars, currentRank};
  if (!fillQueue_.empty() || fillRunning_) {
    fillQueue_.push_back(fill);
    TWUtils::EditorDebug::Log("SIZE " + std::to_string(fillQueue_.size()));
    return;
  }
  StartFill(fill);
}

void RankPanel::StartFill(Fill fill) {
  engine::Component& owner = RankOwner();
  owner.StartCoroutine(UpdateProgressBar(engine::Handle<engine::Component>(&owner), fill));
}

RankPanel* RankPanel::PanelOf(const engine::Handle<engine::Component>& owner) {
  return dynamic_cast<RankPanel*>(owner.Get());
}

void RankPanel::StartPulse(const engine::Handle<engine::GameObject>& object) {
  RankOwner().StartCoroutine(
      ScaleUpDown(object, {kPulseScale, kPulseScale, kPulseScale}, kPulseTime));
}

engine::Routine RankPanel::UpdateProgressBar(engine::Handle<engine::Component> owner, Fill fill) {
  RankPanel* panel = PanelOf(owner);
  // ScaleUpDown takes the scale it finds as the rest scale, so an unfinished earlier pulse would
  // otherwise leave the star enlarged for good.
  if (engine::GameObject* star = panel->CurrentMultiplierStarObject.Get())
    star->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  panel->StartPulse(panel->CurrentMultiplierStarObject);
  panel->fillRunning_ = true;

  // Starting from where the bar stands, not from the recorded stars, joins queued fills without a
  // jump.
  const float from = BarX(panel->XPBarFill);
  // At least 1, so a rank that needs no stars doesn't divide by zero below.
  const int needed = std::max(1, RankAt(fill.currentRank).StarsInLevel);
  const int reached = fill.missionCurrentStars + fill.stars;
  float target = 0.0f;
  int carry = 0;
  // With 10 needed, 8 held and 5 gained, the bar fills up and 3 carry over. Exactly 10 takes the
  // other branch, which also gives a full bar but no carry, and the rank still moves up.
  if (reached > needed) {
    target = XP_BAR_MAX_FILL;
    carry = reached - needed;
  } else {
    target = static_cast<float>(reached) / static_cast<float>(needed) * XP_BAR_MAX_FILL;
  }
  float start = from;
  if (target == 0.0f && panel->style_.dropToEmptyAtOnce) {
    start = 0.0f;
    SetBarX(panel->XPBarFill, 0.0f);
  }
  for (float t = 0.0f; t < kFillTime;) {
    // While the game is paused the clock stands still but the loop keeps running, so the fill goes
    // on from the same point afterwards.
    if (GameData::GameState != GameState::Pause)
      t += engine::Time::deltaTime();
    // A run has started: the fill stops where it stands until the screen shows again.
    if (GameData::GameState == GameState::Playing)
      co_return;
    panel = PanelOf(owner);
    if (panel == nullptr)
      co_return;
    SetBarX(panel->XPBarFill, start + (target - start) * std::clamp(t / kFillTime, 0.0f, 1.0f));
    co_await engine::WaitForEndOfFrame{};
  }

  panel = PanelOf(owner);
  if (panel == nullptr)
    co_return;
  bool continued = false;
  if (BarX(panel->XPBarFill) >= XP_BAR_MAX_FILL) {
    SetBarX(panel->XPBarFill, 0.0f);
    // The fill's own rank moves up, not Mission::CurrentRank; the last rank stays where it is.
    if (fill.currentRank < kLastRank)
      ++fill.currentRank;
    for (const engine::Handle<engine::TextMesh2D>* text :
         {&panel->CurrentMultiplier, &panel->NextMultiplier}) {
      if (engine::TextMesh2D* mesh = text->Get())
        panel->StartPulse(engine::Handle<engine::GameObject>(&mesh->gameObject()));
    }
    panel->StartPulse(panel->NextMultiplierStarObject);
    std::vector<const engine::Handle<engine::TextMesh2D>*> texts;
    if (panel->style_.pulseCoinAmount)
      texts.push_back(&panel->CoinAmount);
    for (const auto* text :
         {&panel->CurrentLevel, &panel->NextLevel, &panel->CurrentLevelBack, &panel->NextLevelBack})
      texts.push_back(text);
    for (const auto* text : texts) {
      if (engine::TextMesh2D* mesh = text->Get())
        panel->StartPulse(engine::Handle<engine::GameObject>(&mesh->gameObject()));
    }
    // Waiting half the pulse makes the texts and badges change when the pulse is at its largest.
    co_await engine::WaitForSeconds{kPulseTime * 0.5f};
    panel = PanelOf(owner);
    if (panel == nullptr)
      co_return;
    panel->SetMultiplierText(fill.currentRank);
    co_await engine::WaitForSeconds{kPulseTime * 0.5f};
    panel = PanelOf(owner);
    if (panel == nullptr)
      co_return;
    if (carry > 0) {
      // The surplus starts at 0 stars on the new rank and may fill that one too. Each round takes
      // off at least one star, so the chain ends.
      panel->StartFill({carry, 0, fill.currentRank});
      continued = true;
    }
  }
  // Stays set while a carried fill follows, so queued fills wait until the whole surplus has been
  // shown.
  panel->fillRunning_ = continued;
  panel->SetMultiplierText(fill.currentRank);
  if (!panel->fillQueue_.empty() && !panel->fillRunning_) {
    // Copied out before the pop, which destroys the queue's element.
    const Fill next = panel->fillQueue_.front();
    panel->fillQueue_.pop_front();
    panel->StartFill(next);
  }
  if (panel->style_.saveAfterFill) {
    Mission::M_IsRankDirty = true;
    PlayerData::SaveAll();
  }
}

engine::Routine RankPanel::ScaleUpDown(engine::Handle<engine::GameObject> objToScale,
                                       engine::Vector3 scaleTo, float time) {
  const float half = time * 0.5f;
  engine::GameObject* go = objToScale.Get();
  if (go == nullptr)
    co_return;
  // The scale found at the start is what the second leg returns to, so the object should be at its
  // normal size when a pulse begins.
  const engine::Vector3 rest = go->transform().localScale();
  for (int leg = 0; leg < 2; ++leg) {
    const engine::Vector3 from = leg == 0 ? rest : scaleTo;
    const engine::Vector3 to = leg == 0 ? scaleTo : rest;
    for (float t = 0.0f; t < half;) {
      if (GameData::GameState != GameState::Pause)
        t += engine::Time::deltaTime();
      if (GameData::GameState == GameState::Playing)
        co_return;
      go = objToScale.Get();
      if (go == nullptr)
        co_return;
      // The clamp makes the last step of each leg end at its target instead of overshooting when a
      // frame runs long.
      const float k = half > 0.0f ? std::clamp(t / half, 0.0f, 1.0f) : 1.0f;
      go->transform().SetLocalScale(from + (to - from) * k);
      co_await engine::WaitForEndOfFrame{};
    }
  }
}
