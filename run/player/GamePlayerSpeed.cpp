// The run's pace as the player drives it: speed, clock, score, the hand-over from cell
// to cell and the tutorial's pauses.

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/player/RunSpeed.h"
#include "run/player/TutorialMoves.h"
#include "run/track/leveldata/TWTile.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/editor/RETestFlags.h"

using engine::Mathf;

namespace {

void ShowHillLines(GamePlayer& player, bool show) {
  if (engine::GameObject* lines = player.m_HillSpeedParticlesObject.Get())
    lines->SetActive(show);
}

}  // namespace

// Runs once for each sub-step, ahead of UpdatePosition, which places the car from the PlayerTimer
// advanced here. A pause or cutscene freezes speed, clock and score together.
void GamePlayer::UpdateRunSpeed(float dTime) {
  using Flags = DazIvoz::RETestFlags;
  if (GameData::GameState != GameState::Pause && !GameData::InCutscene) {
    // Until the tutorial is completed the run's time stands still here, so the base speed does not
    // climb during the lessons.
    if (PlayerData::CompletedTutorial())
      timeRunning += dTime;

    float speed = (Flags::IsInTestingMode && !Flags::IsIncrementingSpeed)
                      ? Flags::TestingSpeed
                      : RunSpeed::BaseSpeed(timeRunning);
    GameData::MysteryBoxChance = RunSpeed::MysteryBoxChance(timeRunning);
    // Taken before the hill, boost and tutorial factors, which change PlayerRunSpeed alone.
    GameData::PlayerSpawnSpeed = speed;

    const float a = dTime * 0.3f;
    const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
    // CheckState gives the ramp's start cell the OnHill state too, so the cell type is needed to
    // keep it at ordinary speed.
    const bool rampStart = cell != nullptr && cell->CellType == enCellType::Mega_Ramp_Start;
    if ((currentPlayerState == PlayerState::OnHill ||
         currentPlayerState == PlayerState::MegaRamp) &&
        !rampStart) {
      hillMult = Mathf::Lerp(hillMult, 2.0f, a);
      boostMult = Mathf::Lerp(boostMult, 1.0f, dTime);
      // Replaces the base speed instead of scaling it: hillMult starts from 1, so the hill begins
      // near 0.5 and climbs towards 1.0 however long the run has lasted.
      speed = hillMult * 0.5f;
      ShowHillLines(*this, currentPlayerState == PlayerState::OnHill);
    } else {
      ShowHillLines(*this, false);
      if (currentPlayerState == PlayerState::BoostHelicopter) {
        boostMult = Mathf::Lerp(boostMult, helicopterSpeed, a);
        // The flight draws the run's time towards 60 from either side, so a longer run comes back
        // to a gentler point: at 100 with a = 0.03 it becomes 98.8.
        timeRunning = Mathf::Lerp(timeRunning, 60.0f, a);
        speed *= boostMult;
      } else if (currentPlayerState == PlayerState::DeathRocket) {
        boostMult = Mathf::Lerp(boostMult, rocketSpeed, a);
        speed = boostMult * RunSpeed::kStartSpeed;
      } else {
        hillMult = 1.0f;
        // Eases by dTime where the boosts ease by 0.3 of it, so a boost fades faster than it
        // builds.
        boostMult = Mathf::Lerp(boostMult, 1.0f, dTime);
        speed *= boostMult;
      }
    }
    speed *= tutorialMult;
    GameData::PlayerRunSpeed = speed;

    if (!DebuggingCamera && currentPlayerState != PlayerState::Dead) {
      // A stumble slows progress through the cell but not the score or PlayerRunSpeed: a speed of
      // 0.52 moves the clock at 0.4.
      const float clockSpeed = m_Stumble > 0.0f ? speed / 1.3f : speed;
      GameData::PlayerTimer += PlayerUpdateTimeMultiplier * dTime * clockSpeed;
      GameData::AddScoreToRun(dTime * 100.0f * speed *
                              static_cast<float>(GameData::ScoreMultiplier()));
    }
  }

  // Stands outside the pause check, so old actions are dropped in each state of the game.
  const float now = engine::Time::time();
  m_ActionQueue.remove_if([now](const QueueableAction& action) {
    return action.TimeOfArrival < now - QueueableAction::kLifetime;
  });
}

void GamePlayer::UpdateDistance() {
  if (GameData::PlayerTimer >= 1.0f) {
    m_HasTurned = false;
    GameData::AddDistanceToRun(RunSpeed::kCellDistance);
    // The excess is not carried over: a timer of 1.04 restarts at 0, and one call crosses one cell
    // at most.
    GameData::PlayerTimer = 0.0f;
    if (const std::shared_ptr<stCell> left = GameData::PlayerCurrentCell.lock()) {
      if (left->RezUsedOnCell) {
        GameData::ResurrectionsThisRun += 1;
        OnUsedResurrection();
      }
      // Directions other than the four keep the cell.
      if (left->CellDirection == enCellDir::North || left->CellDirection == enCellDir::East ||
          left->CellDirection == enCellDir::West || left->CellDirection == enCellDir::South) {
        stCell* next = left->GetNextCell();
        // With no next cell the pointer is emptied, and the lock below then fails and sends the
        // car to the first cell, heading north.
        GameData::PlayerCurrentCell =
            next != nullptr ? next->weak_from_this() : std::weak_ptr<stCell>();
      }
    }
  }
  if (const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock()) {
    cell->Visited = true;
  } else {
    GameData::PlayerCurrentCell = csVellDash::FirstCell();
    m_PlayerDirection = enCellDir::North;
  }
}

void GamePlayer::UpdateTutorial() {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  if (m_LessonSwipe != Swipe::SwipeDirection::None) {
    const Swipe::SwipeDirection kept = m_LessonSwipe;
    // A kept swipe belongs to the cell it was made on, and is dropped unplayed once the car is
    // elsewhere.
    const bool sameCell = cell != nullptr && m_LessonSwipeCell.lock() == cell;
    const bool takenNow =
        sameCell && cell->TileDefinition != nullptr &&
        MovesForTutorialTile(cell->TileDefinition->Name, GameData::PlayerTimer).Takes(kept);
    // Cleared before the swipe is handed on, so anything OnSwipeReceived stores in these fields
    // survives.
    if (!sameCell || takenNow) {
      m_LessonSwipe = Swipe::SwipeDirection::None;
      m_LessonSwipeCell.reset();
    }
    if (takenNow)
      OnSwipeReceived(nullptr, kept);
  }
  std::string_view name;
  if (cell != nullptr && cell->TileDefinition != nullptr)
    name = cell->TileDefinition->Name;
  // Runs after the frame's steps, so the new factor first slows the car in the next frame; the old
  // factor goes in as the starting point.
  tutorialMult = RunSpeed::TutorialFactor(name, GameData::PlayerTimer, tutorialMult);
  GameData::TutorialSpeed = tutorialMult;
}
