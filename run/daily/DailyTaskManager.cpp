/*
 * Gives the player a word to collect letter by letter on the track, pays a prize for finishing it
 * and counts finished words against the days since the streak began. Awake restores the stored
 * state, repairs what does not fit and points the DailyLetter hooks at this class, which is how
 * track code reaches it. SpawnLetter lays the next letter and AwardLetter moves on to the one
 * after, paying out at the last. Update draws a new word when the date changes or the word is
 * empty. CurrentDay must keep pace with the calendar days since the start date, or the streak
 * begins again.
 */
#include "run/daily/DailyTaskManager.h"

#include <algorithm>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/templates/ComponentFactory.h"
#include "platform/text/DateText.h"
#include "run/track/CellTurning.h"
#include "run/track/LetterMaterial.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"
#include "shared/seams/menus/IMenuManager.h"

using engine::DateTime;
using engine::PlayerPrefs;
using engine::WallClock;

DailyTaskManager* DailyTaskManager::Manager = nullptr;
bool DailyTaskManager::SpawningLetters = true;
// Static, so one letter at most is tracked at a time; SpawnLetter refuses to lay another while
// this one still has its object.
PoolingManager::Handle DailyTaskManager::LetterObject;

// "Jump" stands twice, so it comes up twice as often.
const std::array<std::string_view, DailyTaskManager::kWordCount> DailyTaskManager::Words = {
    "Cars",  "Race",  "Speed", "Alloy", "Wheel",  "Boost", "Turbo",  "Fast",  "Racer",  "Ride",
    "Drift", "Jump",  "Steer", "Glide", "Shift",  "Gear",  "Body",   "Flex",  "Road",   "City",
    "Jump",  "Coins", "Score", "Axle",  "Belt",   "Dude",  "Turn",   "Dash",  "Nitro",  "Grind",
    "Stunt", "Board", "Apex",  "Bite",  "Cart",   "Deal",  "Draft",  "Fuel",  "Pits",   "King",
    "Lean",  "Lock",  "Loose", "Oval",  "Pace",   "Push",  "Scuff",  "Slick", "Tech",   "Truck",
    "Wing",  "Fans",  "Gauge", "Award", "Bank",   "Crew",  "Dock",   "Drag",  "Duel",   "Fine",
    "Flag",  "Head",  "Grid",  "Grit",  "Halt",   "Limit", "Major",  "Noise", "Piston", "Points",
    "Power", "Quick", "Rally", "Horn",  "Rookie", "Sleek", "Sports", "Spot",  "Start",  "Style",
    "Tank",  "Test",  "Trend", "Trial", "Type",   "Weld",  "Crazy",  "Cool",  "Over",   "Magic",
    "Point", "Under", "Wacky", "Paint", "Blaze",  "Hero",  "Extra",  "Right", "Page"};

namespace {

// The value is not read; initialising it is what registers the reset.
const bool kRegistered = engine::StaticState::Register(&DailyTaskManager::ResetStatics);

// The letter's face takes its own copy of its renderer's material, so the letter on the
// track shows its texture without touching the template's.
void RegisterLetterFace() {
  // The registration runs at static initialisation and again from Awake; this check turns the
  // repeat into a no-op.
  if (engine::ComponentFactory::IsRegistered("LetterMaterial"))
    return;
  engine::ComponentFactory::Register(
      "LetterMaterial", [](engine::GameObject& object, const engine::TemplateComponent&) {
        auto* face = object.AddComponent<LetterMaterial>();
        if (auto* renderer = object.GetComponent<engine::Renderer>()) {
          // Called for its effect, not its result: it gives the renderer its own copy of the
          // material, which the next line picks up. Without it, setting a letter's texture would
          // change the template's material.
          renderer->material();
          face->letterMat = renderer->materials().front();
        }
      });
}

const bool kLetterFaceRegistered = (RegisterLetterFace(), true);

constexpr const char* kWordKey = "CurrentWord";
constexpr const char* kDayKey = "CurrentDay";
constexpr const char* kLettersKey = "NumLetters";
constexpr const char* kStartKey = "StartingDate";
// The invariant culture's general pattern; DateTime::Parse reads it back.
constexpr const char* kDatePattern = "G";
constexpr float kCheckEverySeconds = 10.0f;

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The letter's texture; capitals and small letters each have their own.
std::string LetterTexturePath(char c) {
  return std::string("Letters/") + c;
}

}  // namespace

void DailyTaskManager::ResetStatics() {
  Manager = nullptr;
  SpawningLetters = true;
  LetterObject = nullptr;
  Uninstall();
}

bool DailyTaskManager::IsKnownWord(std::string_view word) {
  return std::find(Words.begin(), Words.end(), word) != Words.end();
}

// The spawn hook looks Manager up at the time of the call instead of capturing an instance, so it
// never holds on to a destroyed manager.
void DailyTaskManager::Install() {
  DailyLetter::WordAvailable = [] { return DailyTaskManager::WordAvailable(); };
  DailyLetter::SpawnLetter = [](LetterCell& cell, float x, float y, float z) {
    if (Manager != nullptr)
      Manager->SpawnLetter(cell, x, y, z);
  };
  DailyLetter::KillLetter = [] { DailyTaskManager::KillLetter(); };
}

// Puts in hooks that do nothing, so track code can go on calling them when no manager exists.
void DailyTaskManager::Uninstall() {
  DailyLetter::WordAvailable = [] { return false; };
  DailyLetter::SpawnLetter = [](LetterCell&, float, float, float) {};
  DailyLetter::KillLetter = [] {};
}

void DailyTaskManager::Awake() {
  claim_.Claim();
  RegisterLetterFace();
  Install();
  TimeOfLastCheck = WallClock::Now();

  m_WordLetterIndex = PlayerPrefs::GetInt(kLettersKey, 0);
  m_CurrentWord = PlayerPrefs::GetString(kWordKey, "");
  CurrentDay = PlayerPrefs::GetInt(kDayKey, 0);
  // The word names the letter textures, so only a word of the list is taken.
  if (!m_CurrentWord.empty() && !IsKnownWord(m_CurrentWord)) {
    engine::Console::Warning(
        "DailyTaskManager: the stored word is not one of the list; a new one "
        "is drawn");
    m_CurrentWord.clear();
  }
  // A count that does not fit the word (an edited store) keeps at least the word's last
  // letter to collect, so the word can still be finished and paid.
  const int last = std::max(static_cast<int>(m_CurrentWord.size()) - 1, 0);
  if (m_WordLetterIndex < 0 || m_WordLetterIndex > last) {
    if (!m_CurrentWord.empty())
      engine::Console::Warning("DailyTaskManager: the stored letter count " +
                               std::to_string(m_WordLetterIndex) + " does not fit the word");
    m_WordLetterIndex = std::clamp(m_WordLetterIndex, 0, last);
  }

  bool unreadableStart = false;
  // The default when no date is stored. On a first run the word is empty too, so CheckForWordReset
  // below draws one and saves this date with it.
  DateOfStartingTaskStreak = TimeOfLastCheck;
  if (PlayerPrefs::HasKey(kStartKey)) {
    const std::string text = PlayerPrefs::GetString(kStartKey, "");
    if (const std::optional<DateTime> start = DateTime::Parse(text)) {
      DateOfStartingTaskStreak = *start;
    } else {
      engine::Console::Warning(
          "DailyTaskManager: the streak's start date cannot be read; the "
          "streak starts again");
      unreadableStart = true;
    }
  }
  if (unreadableStart)
    RestartStreak();
  // TimeOfLastCheck was set a moment ago, so here this draws a word just when there is none. A
  // stored word is kept even if the date changed while the game was closed, unless the streak
  // check that follows restarts everything.
  CheckForWordReset();
  CheckForStreakReset();
}

void DailyTaskManager::Update() {
  CheckForWordReset();
}

void DailyTaskManager::OnDestroy() {
  // Destroying an instance that is not the current Manager must leave the live one's hooks in
  // place.
  if (Manager == this)
    Uninstall();
  claim_.Release();
}

// The letters collected so far: "Turbo" with an index of 2 gives "Tu". The clamp keeps the length
// within the word.
std::string DailyTaskManager::GetCurrentProgress() const {
  return m_CurrentWord.substr(
      0, static_cast<std::size_t>(
             std::clamp<int>(m_WordLetterIndex, 0, static_cast<int>(m_CurrentWord.size()))));
}

// CurrentDay can reach 5 once the fifth word is finished and stays there until the streak
// restarts, so the result is capped at 4.
int DailyTaskManager::GetDaysCompleted() const {
  return std::min(CurrentDay, 4);
}

// Reading clears the flag, so each change is reported once and to one caller.
bool DailyTaskManager::LettersCollectedSinceLastCheck() {
  const bool dirty = m_WordDirty;
  m_WordDirty = false;
  return dirty;
}

void DailyTaskManager::CheckForWordReset() {
  // An empty word is how AwardLetter marks a finished one. The next Update draws its successor
  // here at once, without waiting for the ten-second check.
  if (m_CurrentWord.empty()) {
    ResetWord();
    return;
  }
  const DateTime now = WallClock::Now();
  if ((now - TimeOfLastCheck).TotalSeconds() <= kCheckEverySeconds)
    return;
  if (now.Day() != TimeOfLastCheck.Day() || now.Month() != TimeOfLastCheck.Month()) {
    ResetWord();
    CheckForStreakReset();
  }
  TimeOfLastCheck = now;
}

// Drops any progress on the old word. SpawningLetters is switched on before the streak check
// because that check may switch it off again when today's word is already done. Save comes last so
// that it stores the outcome, including a restart made inside the check.
void DailyTaskManager::ResetWord() {
  PlayerData::SetShowingNewDailyMissionTag(true);
  m_CurrentWord = std::string(Words[static_cast<std::size_t>(
      engine::Random::RangeInclusive(0, static_cast<int>(kWordCount) - 1))]);
  m_WordLetterIndex = 0;
  SpawningLetters = true;
  CheckForStreakReset();
  Save();
}

// ResetWord and CheckForStreakReset call back into each other through here. The loop ends because
// CurrentDay and the start date are set first: the nested check then finds 0 days passed and 0
// done, which asks for no restart.
void DailyTaskManager::RestartStreak() {
  CurrentDay = 0;
  DateOfStartingTaskStreak = WallClock::Now();
  ResetWord();
  CheckForStreakReset();
}

// Compares d, the days since the start, with CurrentDay, the words finished. After the first word
// on day 0, d is 0 and CurrentDay is 1, so letters stop for today. On day 1 both are 1 and play
// goes on. If day 1 is missed, d is 2 against 1 and the streak restarts.
void DailyTaskManager::CheckForStreakReset() {
  // Whole calendar dates, so a start a year back to the day is not today.
  const DateTime today = WallClock::Now().Date();
  const DateTime start = DateOfStartingTaskStreak.Date();
  int d = -1;
  // A start date in the future or more than nine days back matches nothing, leaves d at -1 and
  // restarts the streak.
  for (int back = 0; back <= 9; ++back) {
    if (today.AddDays(-back) == start) {
      DaysSinceStarting = back;
      d = back;
      break;
    }
  }
  if (d < 0) {
    RestartStreak();
    d = DaysSinceStarting;
  }
  if (CurrentDay < d) {
    RestartStreak();
    d = DaysSinceStarting;
  }
  if (d < CurrentDay)
    SpawningLetters = false;
  // Five words finished on days 0 to 4 bring both numbers to 5 on the following day, and a new
  // streak begins.
  if (d >= 5 && CurrentDay == d)
    RestartStreak();
}

void DailyTaskManager::SpawnLetter(LetterCell& cell, float x, float y, float z) {
  // A letter whose object went with its scene no longer counts as lying out.
  if (!WordAvailable() || (LetterObject != nullptr && LetterObject->gameObject() != nullptr))
    return;
  // A finished word has no letter left to lay.
  if (m_WordLetterIndex < 0 || m_WordLetterIndex >= static_cast<int>(m_CurrentWord.size()))
    return;
  const char letter = m_CurrentWord[static_cast<std::size_t>(m_WordLetterIndex)];
  if (!IsLetter(letter))
    return;
  PoolingManager::Handle made = PoolingManager::Create(letterTemplate);
  engine::GameObject* object = made != nullptr ? made->gameObject() : nullptr;
  if (object == nullptr)
    return;
  LetterObject = made;
  object->transform().SetPosition({x, y, z});
  object->transform().SetLocalScale(engine::Vector3::one());

  // Cleared before the load, so a texture that cannot be loaded does not leave the previous
  // letter's in the field. The letter is still laid in that case, with its material unchanged.
  m_CurrentTexture.reset();
  if (std::shared_ptr<engine::Texture> texture =
          engine::Resources::LoadTexture(LetterTexturePath(letter))) {
    m_CurrentTexture = texture;
    if (auto* face = object->GetComponentInChildren<LetterMaterial>(true)) {
      if (face->letterMat != nullptr)
        face->letterMat->SetMainTexture(texture);
    }
  }
  cell.AddLetterPickUp(made);

  // Junction directions add no turn, which leaves the letter as it was placed.
  object->transform().Rotate({0.0f, CellTurning::Yaw(cell.LetterCellDirection()), 0.0f},
                             engine::Space::World);
}

// Forgetting the handle after the recycle lets SpawnLetter lay the next letter and makes a second
// call harmless.
void DailyTaskManager::KillLetter() {
  if (LetterObject == nullptr)
    return;
  PoolingManager::Recycle(LetterObject);
  LetterObject = nullptr;
}

// The collected letter is taken off the track and the index moved on. Before the last letter that
// ends in a notification; at the last, the prize is paid and the day counted.
void DailyTaskManager::AwardLetter() {
  m_WordDirty = true;
  KillLetter();
  m_WordLetterIndex += 1;
  if (m_WordLetterIndex < static_cast<int>(m_CurrentWord.size())) {
    if (IMenuManager::Manager != nullptr)
      IMenuManager::Manager->SendLetterNotification();
    return;
  }
  // A day beyond the table (an edited store) pays the last day's prize.
  const int day =
      std::clamp<int>(CurrentDay, 0, static_cast<int>(PlayerData::DailyRewards.size()) - 1);
  // The sign picks the currency: 1 or more is paid in coins, anything lower in gems with the sign
  // turned. A table entry of -5 pays 5 gems.
  const int prize = PlayerData::DailyRewards[static_cast<std::size_t>(day)];
  if (IMenuManager::Manager != nullptr) {
    IMenuManager::Manager->SendNotification("Daily Task Complete",
                                            prize >= 1 ? std::to_string(prize) + " coin reward!"
                                                       : std::to_string(-prize) + " gem reward!");
  }
  m_CurrentWord.clear();
  m_WordLetterIndex = 0;
  SpawningLetters = false;
  DateOfMostRecentTaskComplete = WallClock::Now();
  if (prize < 1) {
    PlayerData::SetGems(Saturating::Add(PlayerData::Gems(), -prize));
  } else {
    PlayerData::SetCoins(Saturating::Add(PlayerData::Coins(), prize));
  }
  // GameData keeps its own spendable amounts, so they are refreshed from PlayerData once the prize
  // is in.
  GameData::SetCoinsToSpend(PlayerData::Coins());
  GameData::GemsToSpend = PlayerData::Gems();
  // Raised after the prize was looked up, so the first word of a streak pays entry 0.
  CurrentDay += 1;
  Save();
}

void DailyTaskManager::Save() const {
  PlayerPrefs::SetString(kWordKey, m_CurrentWord);
  PlayerPrefs::SetInt(kDayKey, CurrentDay);
  PlayerPrefs::SetInt(kLettersKey, m_WordLetterIndex);
  // CheckForStreakReset compares whole dates, so fractions of a second lost in the text do no
  // harm.
  PlayerPrefs::SetString(kStartKey,
                         engine::text::FormatDateTime(DateOfStartingTaskStreak, kDatePattern));
}
