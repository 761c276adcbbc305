#pragma once
// The rank panel the missions screen and the missions-complete screen each carry: the
// badges of the current and the next rank, their numbers, the current and next score
// multiplier, the coins the rank pays, the star bar and the stars in the rank; and the
// animated star-bar fill, which runs one at a time (later requests wait in a queue) and
// plays the rank-up sequence when the bar fills, carrying any stars over into a fill of
// the next rank.
//
// A menu inherits it beside IMenu and names the component that hosts the fills. The two
// screens differ in three small ways, set in Style.

#include <deque>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/TextMesh2D.h"

class Mission;
namespace engine {
class Component;
}

class RankPanel {
 public:
  static constexpr int XP_BAR_MAX_FILL = 9;
  static constexpr float kFillTime = 0.5f;
  static constexpr float kPulseTime = 0.7f;
  static constexpr float kPulseScale = 1.2f;

  struct Style {
    // A fill to exactly empty drops the bar at once instead of shrinking it.
    bool dropToEmptyAtOnce = false;
    // The coin balance pulses with the rank-up.
    bool pulseCoinAmount = true;
    // The rank is marked and the profile flushed after every fill.
    bool saveAfterFill = false;
  };

  // ---- scene parts ----
  // The star bar: its horizontal scale is the fill, 0 to XP_BAR_MAX_FILL.
  engine::Handle<engine::GameObject> XPBarFill;
  engine::Handle<engine::TextMesh2D> CurrentLevel;
  engine::Handle<engine::TextMesh2D> NextLevel;
  engine::Handle<engine::TextMesh2D> CurrentLevelBack;
  engine::Handle<engine::TextMesh2D> NextLevelBack;
  engine::Handle<engine::TextMesh2D> CurrentMultiplier;
  engine::Handle<engine::TextMesh2D> NextMultiplier;
  engine::Handle<engine::TextMesh2D> CurrentMultiplierStar;
  engine::Handle<engine::TextMesh2D> NextMultiplierStar;
  engine::Handle<engine::GameObject> CurrentMultiplierStarObject;
  engine::Handle<engine::GameObject> NextMultiplierStarObject;
  engine::Handle<engine::TextMesh2D> ProgressToNext;
  engine::Handle<engine::TextMesh2D> CoinAmount;
  engine::Handle<engine::TextMesh2D> GemAmount;
  engine::Handle<engine::TextMesh2D> NextRankCoinAmount;
  engine::Handle<engine::GameObject> LeftBadgeParent;
  engine::Handle<engine::GameObject> RightBadgeParent;
  // The badge copies on show; none before the first refresh.
  engine::Handle<engine::GameObject> leftBadge;
  engine::Handle<engine::GameObject> rightBadge;

  // Writes the panel for the rank the animation has reached; the multiplier lines, the
  // rank's coins and stars always show the mission system's present values.
  void SetMultiplierText(int currentRank);
  void UpdateCoinGem();
  // The bar at once at the present rank's fill.
  void SetBarFromMissions();
  // Starts the fill now, or queues it behind the one that runs.
  void RequestFill(int stars, int missionCurrentStars, int currentRank);
  void ClearFills();
  // A skip's fill: the mission's stars from the rank as it stood when the skip was paid.
  void NoteSkipPaid(const Mission& mission);
  void FillForSkip();
  bool FillRunning() const { return fillRunning_; }
  std::size_t QueuedFills() const { return fillQueue_.size(); }

 protected:
  explicit RankPanel(Style style) : style_(style) {}
  ~RankPanel() = default;

  // The menu component the fills and pulses run on.
  virtual engine::Component& RankOwner() = 0;

 private:
  struct Fill {
    int stars;
    int missionCurrentStars;
    int currentRank;
  };
  void StartFill(Fill fill);
  static engine::Routine UpdateProgressBar(engine::Handle<engine::Component> owner, Fill fill);
  void StartPulse(const engine::Handle<engine::GameObject>& object);
  static engine::Routine ScaleUpDown(engine::Handle<engine::GameObject> objToScale,
                                     engine::Vector3 scaleTo, float time);
  static RankPanel* PanelOf(const engine::Handle<engine::Component>& owner);

  Style style_;
  Fill skip_{0, 0, 0};
  std::deque<Fill> fillQueue_;
  bool fillRunning_ = false;
};
