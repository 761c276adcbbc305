/*
 * Exercises the daily word task through its public surface: a manager is opened on a chosen day,
 * letters are awarded, and the resulting streak, payout, notification and stored preferences are
 * compared with expected values. The wall clock is fixed, so a calendar of several days plays out
 * by destroying one manager and creating another, with the preference store as the link between
 * them. A fixture derived from the first adds a pooling manager and a letter template, and covers
 * how letters are laid on track cells and taken back. Preferences meant to be read by a manager
 * have to be set before it is opened.
 */
#include "run/daily/DailyTaskManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "run/track/LetterMaterial.h"
#include "run/track/PowerUpObject.h"
#include "run/track/TrackTemplates.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/menus/IMenuManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;
using engine::WallClock;

class LetterMenus : public IMenuManager {
 public:
  std::vector<std::pair<std::string, std::string>> notes;
  int letterNotes = 0;
  void SendNotification(const std::string& title, const std::string& message) override {
    notes.emplace_back(title, message);
  }
  void SendLetterNotification() override { ++letterNotes; }
};

// Monday 3 March 2025, mid-morning.
const DateTime kMonday(2025, 3, 3, 10, 0, 0);

class DailyTaskManagerTest : public engine::testing::EngineFixture {
 protected:
  // The clock is fixed before anything else is built, so no test depends on the real date. The
  // balances are recorded here because the tests compare differences, which hold whatever amounts
  // the player starts with.
  void SetUp() override {
    EngineFixture::SetUp();
    WallClock::SetFixed(kMonday);
    scene_ = &LoadEmptyScene();
    menus = scene_->CreateGameObject("Menus")->AddComponent<LetterMenus>();
    coins0 = PlayerData::Coins();
    gems0 = PlayerData::Gems();
  }

  // The game opened on the given day (days after the first Monday), as a new process.
  DailyTaskManager& Open(int day, int hour = 10) {
    // The previous manager goes first, so two of them never live side by side and anything the new
    // one knows about earlier days comes from the store.
    Close();
    // This flag is static and outlives the component. Without the reset, the false left by a
    // finished word would carry over into the next visit, which a new process would not see.
    DailyTaskManager::SpawningLetters = true;
    // Date() drops the 10:00 of kMonday before the offsets are added, so day 2 with hour 23 is 5
    // March at 23:00.
    WallClock::SetFixed(kMonday.Date().AddDays(day).AddHours(hour));
    object_ = scene_->CreateGameObject("Daily");
    return *object_->AddComponent<DailyTaskManager>();
  }

  // Does nothing when no manager is open, which lets Open call it on the first visit too. A
  // reference returned by an earlier Open must not be used after this.
  void Close() {
    if (object_ != nullptr)
      engine::Object::DestroyImmediate(object_);
    object_ = nullptr;
  }

  // The length is fixed before the first award, so the loop does not depend on the word itself,
  // which is empty once the last letter is in. Finishing also pays the prize and moves CurrentDay
  // on by one.
  static void CollectWord(DailyTaskManager& daily) {
    const std::size_t letters = daily.GetCurrentWord().size();
    for (std::size_t i = 0; i < letters; ++i)
      daily.AwardLetter();
  }

  engine::Scene* scene_ = nullptr;
  engine::GameObject* object_ = nullptr;
  LetterMenus* menus = nullptr;
  int coins0 = 0;  // the balance before the test
  int gems0 = 0;
};

// One visit to the game: the day it opens on and whether the word is finished then.
struct Visit {
  // Counted from kMonday, so 0 is the first Monday and 10 is Thursday of the week after.
  int day;
  bool complete;
};

// The coins and gems are the total gained over all the visits, not the prize of the last one.
struct StreakCase {
  const char* name;
  std::vector<Visit> visits;
  int currentDay;         // after the last visit
  int daysSinceStarting;  // after the last visit
  bool spawning;          // after the last visit
  int coins;
  int gems;
};

class DailyStreakTest : public DailyTaskManagerTest,
                        public ::testing::WithParamInterface<StreakCase> {};

// Plays the visits in order. Each Save leaves the state that the next Open picks up, so the
// expected values describe the manager opened last.
TEST_P(DailyStreakTest, TheStreakFollowsTheCalendar) {
  const StreakCase& c = GetParam();
  for (const Visit& v : c.visits) {
    DailyTaskManager& daily = Open(v.day);
    if (v.complete)
      CollectWord(daily);
    daily.Save();
  }
  // The reference inside the loop is out of scope here, so the last manager is reached through the
  // static pointer. This needs a case with at least one visit, as does the call to back() below.
  DailyTaskManager& daily = *DailyTaskManager::Manager;
  EXPECT_EQ(daily.CurrentDay, c.currentDay);
  EXPECT_EQ(daily.DaysSinceStarting, c.daysSinceStarting);
  EXPECT_EQ(DailyTaskManager::SpawningLetters, c.spawning);
  EXPECT_EQ(PlayerData::Coins() - coins0, c.coins);
  EXPECT_EQ(PlayerData::Gems() - gems0, c.gems);
  // Whatever happened, a word of the list is waiting, none of it collected.
  if (!c.visits.back().complete) {
    // Checked just for an unfinished last visit, because a finished word leaves an empty current
    // word.
    EXPECT_TRUE(DailyTaskManager::IsKnownWord(daily.GetCurrentWord()));
    EXPECT_EQ(daily.GetNumLettersCollected(), 0);
  }
}

// Five finished days in a row pay 200 + 500 + 1000 + 1500 = 3200 coins and then 5 gems.
const std::vector<Visit> kFiveDays{{0, true}, {1, true}, {2, true}, {3, true}, {4, true}};
// Takes the list by value, so the shared kFiveDays stays as it is when a visit is appended.
std::vector<Visit> Then(std::vector<Visit> visits, Visit next) {
  visits.push_back(next);
  return visits;
}

// A streak goes on when CurrentDay equals the days since its start. After one word CurrentDay is
// 1: reopening on day 1 matches and letters come, on day 0 the word is already done and they stay
// away, and on day 2 a day was missed and the streak restarts. Five finished days are the
// exception, since day 5 matches a CurrentDay of 5 and still begins a new streak.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyStreakTest,
    ::testing::Values(
        StreakCase{"FreshStore", {{0, false}}, 0, 0, true, 0, 0},
        StreakCase{"FirstWordPaysTwoHundred", {{0, true}}, 1, 0, false, 200, 0},
        StreakCase{"SameDayReopenKeepsLettersAway", {{0, true}, {0, false}}, 1, 0, false, 200, 0},
        StreakCase{"NextDayLettersCome", {{0, true}, {1, false}}, 1, 1, true, 200, 0},
        StreakCase{"MissedDayRestarts", {{0, true}, {2, false}}, 0, 0, true, 200, 0},
        StreakCase{"UnfinishedDayRestarts", {{0, false}, {1, false}}, 0, 0, true, 0, 0},
        StreakCase{"FifthDayPaysGems", kFiveDays, 5, 4, false, 3200, 5},
        StreakCase{"AfterTheFifthDayANewStreak", Then(kFiveDays, {5, false}), 0, 0, true, 3200, 5},
        StreakCase{"MoreThanNineDaysRestarts", {{0, true}, {10, false}}, 0, 0, true, 200, 0}),
    [](const ::testing::TestParamInfo<StreakCase>& p) { return std::string(p.param.name); });

// The stored date is 365 days back with the same day and month as today, so a comparison that left
// out the year would see no difference.
TEST_F(DailyTaskManagerTest, AStartDateAYearBackToTheDayIsNotToday) {
  PlayerPrefs::SetString("CurrentWord", "Cars");
  PlayerPrefs::SetInt("CurrentDay", 1);
  PlayerPrefs::SetString("StartingDate", "03/03/2024 09:00:00");
  DailyTaskManager& daily = Open(0);
  // Taken for today, day 1 would count as done and keep today's letters away.
  EXPECT_EQ(daily.CurrentDay, 0);
  // Only the dates are compared, so the time of day given to the new streak does not matter here.
  EXPECT_EQ(daily.DateOfStartingTaskStreak.Date(), kMonday.Date());
  EXPECT_TRUE(DailyTaskManager::SpawningLetters);
}

TEST_F(DailyTaskManagerTest, TheStartDateIsKeptAsInvariantGeneralText) {
  DailyTaskManager& daily = Open(0);
  daily.Save();
  EXPECT_EQ(PlayerPrefs::GetString("StartingDate"), "03/03/2025 10:00:00");
  // Read back two days later, the streak is two days old.
  CollectWord(daily);
  // No Save follows the words finished here, so the streak reaches the next manager only if
  // finishing a word stores it.
  Open(1);
  CollectWord(*DailyTaskManager::Manager);
  // At 23:00 on Wednesday 61 hours have passed since Monday 10:00. The count has to be 2, where
  // rounding to the nearest day would give 3.
  DailyTaskManager& later = Open(2, 23);
  EXPECT_EQ(later.DaysSinceStarting, 2);
  EXPECT_EQ(later.CurrentDay, 2);
}

TEST_F(DailyTaskManagerTest, AnUnreadableStartDateStartsTheStreakAgain) {
  PlayerPrefs::SetString("CurrentWord", "Race");
  PlayerPrefs::SetInt("CurrentDay", 3);
  PlayerPrefs::SetString("StartingDate", "3. März 2025");
  // The capture has to exist before Open, because the message is logged while the manager reads
  // the store.
  engine::ConsoleCapture console;
  DailyTaskManager& daily = Open(0);
  EXPECT_EQ(daily.CurrentDay, 0);
  // Exact equality works because the fixed clock does not move between Open and this line.
  EXPECT_EQ(daily.DateOfStartingTaskStreak, WallClock::Now());
  EXPECT_TRUE(console.Contains("start date cannot be read"));
  // Nothing calls Save here, so the mended date is written back during opening itself. The
  // unreadable text would otherwise be met again on the next visit.
  EXPECT_EQ(PlayerPrefs::GetString("StartingDate"), "03/03/2025 10:00:00");
}

TEST_F(DailyTaskManagerTest, StoredValuesThatCannotBeTrustedAreMended) {
  // A word that is not one of ours would name textures outside the letters.
  PlayerPrefs::SetString("CurrentWord", "../../Keys");
  PlayerPrefs::SetInt("NumLetters", 2);
  PlayerPrefs::SetString("StartingDate", "03/03/2025 08:00:00");
  DailyTaskManager& daily = Open(0);
  EXPECT_TRUE(DailyTaskManager::IsKnownWord(daily.GetCurrentWord()));
  // The stored count of 2 belonged to the rejected word, so it is dropped together with it.
  EXPECT_EQ(daily.GetNumLettersCollected(), 0);

  // A letter count beyond the word still leaves its last letter to collect.
  PlayerPrefs::SetString("CurrentWord", "Cars");
  PlayerPrefs::SetInt("NumLetters", 9);
  // The store was changed while the first manager was still open. Closing it must not write its
  // own word over "Cars", or the expectations below fail.
  DailyTaskManager& clamped = Open(0);
  EXPECT_EQ(clamped.GetCurrentWord(), "Cars");
  // "Cars" has four letters, so 9 comes down to 3, the progress reads "Car", and a single award
  // completes the word.
  EXPECT_EQ(clamped.GetNumLettersCollected(), 3);
  EXPECT_EQ(clamped.GetCurrentProgress(), "Car");
  clamped.AwardLetter();
  EXPECT_EQ(PlayerData::Coins() - coins0, 200);
  // The finished word leaves no count pointing past a word.
  EXPECT_EQ(PlayerPrefs::GetInt("NumLetters", -1), 0);
  // The fallbacks -1 and "x" differ from the expected values, so a key that was never written
  // fails the test instead of passing by its default.
  EXPECT_EQ(PlayerPrefs::GetString("CurrentWord", "x"), "");
}

struct PrizeCase {
  int day;
  int coins;
  int gems;
  const char* text;
};

class DailyPrizeTest : public DailyTaskManagerTest,
                       public ::testing::WithParamInterface<PrizeCase> {};

// CurrentDay is set by hand after opening, so a day's prize can be checked without playing the
// days before it.
TEST_P(DailyPrizeTest, EachDayPaysItsPrize) {
  DailyTaskManager& daily = Open(0);
  daily.CurrentDay = GetParam().day;  // days outside the table pay its nearest end
  CollectWord(daily);
  EXPECT_EQ(PlayerData::Coins() - coins0, GetParam().coins);
  EXPECT_EQ(PlayerData::Gems() - gems0, GetParam().gems);
  // The spendable amounts are kept apart from the player's balances, and a prize has to reach
  // both.
  EXPECT_EQ(GameData::CoinsToSpend(), PlayerData::Coins());
  EXPECT_EQ(GameData::GemsToSpend, PlayerData::Gems());
  ASSERT_EQ(menus->notes.size(), 1u);
  EXPECT_EQ(menus->notes[0].first, "Daily Task Complete");
  EXPECT_EQ(menus->notes[0].second, GetParam().text);
  // The day counts on from its raw value even when the prize was taken from an end of the table: 9
  // pays as day 4 and becomes 10, -2 pays as day 0 and becomes -1.
  EXPECT_EQ(daily.CurrentDay, GetParam().day + 1);
  EXPECT_FALSE(DailyTaskManager::SpawningLetters);
  EXPECT_EQ(daily.GetCurrentWord(), "");
}

INSTANTIATE_TEST_SUITE_P(Days, DailyPrizeTest,
                         ::testing::Values(PrizeCase{0, 200, 0, "200 coin reward!"},
                                           PrizeCase{1, 500, 0, "500 coin reward!"},
                                           PrizeCase{2, 1000, 0, "1000 coin reward!"},
                                           PrizeCase{3, 1500, 0, "1500 coin reward!"},
                                           PrizeCase{4, 0, 5, "5 gem reward!"},
                                           PrizeCase{9, 0, 5, "5 gem reward!"},
                                           PrizeCase{-2, 200, 0, "200 coin reward!"}));

TEST_F(DailyTaskManagerTest, ADayChangeWhileOpenIsNoticedWithinTenSeconds) {
  DailyTaskManager& daily = Open(0, 23);
  WallClock::SetFixed(kMonday.Date().AddHours(23).AddMinutes(59).AddSeconds(55));
  // Sets the start of the ten second interval. The clock then reads 00:00:03 after 8 seconds, too
  // early for a look, and 00:00:06 after 11 seconds, when the next frame notices the new date.
  daily.TimeOfLastCheck = WallClock::Now();
  daily.AwardLetter();
  daily.AwardLetter();
  ASSERT_EQ(daily.GetNumLettersCollected(), 2);
  // Past midnight, but not ten seconds since the last look.
  WallClock::Advance(TimeSpan::FromSeconds(8));
  StepFrames(1);
  EXPECT_EQ(daily.GetNumLettersCollected(), 2);
  WallClock::Advance(TimeSpan::FromSeconds(3));
  StepFrames(1);
  // Today's word was not finished: a new word, and a new streak from today.
  EXPECT_EQ(daily.GetNumLettersCollected(), 0);
  EXPECT_EQ(daily.CurrentDay, 0);
  EXPECT_EQ(daily.DateOfStartingTaskStreak.Date(), kMonday.Date().AddDays(1));
  EXPECT_TRUE(DailyTaskManager::SpawningLetters);
}

class DailyLetterTest : public DailyTaskManagerTest {
 protected:
  // The word and date are stored before Open because the manager reads them as it starts. The date
  // is the same Monday, so "Cars" is kept and its letters are known to the tests. A missing
  // template ends the set-up with a fatal failure, and the test body is then not run.
  void SetUp() override {
    DailyTaskManagerTest::SetUp();
    scene_->CreateGameObject("Pooling")->AddComponent<PoolingManager>();
    PlayerPrefs::SetString("CurrentWord", "Cars");
    PlayerPrefs::SetString("StartingDate", "03/03/2025 08:00:00");
    daily = &Open(0);
    daily->letterTemplate = LoadTrackTemplate("Powerups/Letter");
    ASSERT_NE(daily->letterTemplate, nullptr);
  }

  std::shared_ptr<stCell> Cell(enCellDir direction) {
    return std::make_shared<stCell>(engine::Vector3(0, 0, 40), direction, enCellType::Run);
  }

  DailyTaskManager* daily = nullptr;
};

// Follows one letter from being laid to being picked up. LetterObject is the static mark that a
// letter is out: while it is set no other is laid, and the award clears it.
TEST_F(DailyLetterTest, OneLetterAtATimeShowingTheNextLetterOfTheWord) {
  auto cell = Cell(enCellDir::East);
  DailyLetter::SpawnLetter(*cell, 1.5f, 0.5f, 42.0f);
  ASSERT_NE(DailyTaskManager::LetterObject, nullptr);
  engine::GameObject* letter = DailyTaskManager::LetterObject->gameObject();
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->transform().position(), engine::Vector3(1.5f, 0.5f, 42.0f));
  EXPECT_NEAR(letter->transform().eulerAngles().y, 90.0f, 1e-3f);
  ASSERT_EQ(cell->PowerUps.size(), 1u);
  EXPECT_EQ(cell->PowerUps[0]->type, PowerUpType::DailyTaskLetter);
  auto* face = letter->GetComponentInChildren<LetterMaterial>(true);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->letterMat, nullptr);
  ASSERT_NE(face->letterMat->mainTexture(), nullptr);
  // The face draws with its own copy, the one that shows the letter.
  const auto* faceRenderer = face->gameObject().GetComponent<engine::Renderer>();
  EXPECT_EQ(faceRenderer->sharedMaterials().front(), face->letterMat);

  // A second letter while one lies out is not laid.
  auto other = Cell(enCellDir::North);
  DailyLetter::SpawnLetter(*other, 0, 0, 80);
  EXPECT_TRUE(other->PowerUps.empty());

  // Picked up: a letter notification, nothing saved, the next letter may come.
  PlayerPrefs::SetInt("NumLetters", 0);
  // NumLetters was set to 0 just before, so a count of 1 written by this award would show up
  // below.
  daily->AwardLetter();
  EXPECT_EQ(menus->letterNotes, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("NumLetters", 0), 0);
  EXPECT_EQ(DailyTaskManager::LetterObject, nullptr);
  // The object is switched off and not destroyed, so the pointer taken earlier can still be read
  // here.
  EXPECT_FALSE(letter->activeSelf());
  EXPECT_TRUE(daily->LettersCollectedSinceLastCheck());
  // The first call reports the new letter and clears the mark, so a caller gets each change once.
  EXPECT_FALSE(daily->LettersCollectedSinceLastCheck());
  DailyLetter::SpawnLetter(*other, 0, 0, 80);
  EXPECT_EQ(other->PowerUps.size(), 1u);
  EXPECT_EQ(daily->GetCurrentProgress(), "C");
}

// Four awards complete "Cars". The spawn after that finds no word and leaves the cell's list
// empty, even though no letter is out to block it.
TEST_F(DailyLetterTest, ReleasingTheCellTakesTheLetterBackAndAFinishedWordLaysNone) {
  auto cell = Cell(enCellDir::North);
  DailyLetter::SpawnLetter(*cell, 0, 0, 40);
  ASSERT_NE(DailyTaskManager::LetterObject, nullptr);
  cell->Release();
  EXPECT_EQ(DailyTaskManager::LetterObject, nullptr);
  for (int i = 0; i < 4; ++i)
    daily->AwardLetter();
  EXPECT_FALSE(DailyLetter::WordAvailable());
  auto next = Cell(enCellDir::North);
  DailyLetter::SpawnLetter(*next, 0, 0, 40);
  EXPECT_TRUE(next->PowerUps.empty());
}

TEST_F(DailyLetterTest, WithoutTheDailyWordTheTrackLaysNoLetters) {
  // The fixture's daily pointer refers to a destroyed component from here on, so only static
  // functions are used below.
  Close();
  EXPECT_FALSE(DailyLetter::WordAvailable());
  auto cell = Cell(enCellDir::North);
  DailyLetter::SpawnLetter(*cell, 0, 0, 40);
  EXPECT_TRUE(cell->PowerUps.empty());
}

}  // namespace
