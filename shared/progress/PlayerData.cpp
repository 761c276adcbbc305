/*
 * Reads and writes the player's saved profile: coins, gems, upgrade levels, settings, progress
 * flags and time stamps, next to the fixed price and length tables. Values go either to the plain
 * PlayerPrefs store or through the secure get and set helpers to SecurePrefs. A small in-memory
 * State caches a few of them; the methods that use it call EnsureInitialised first, and Reset
 * drops it so that the next use loads from the stores again. The ever-used setters go through
 * MarkUsed, which also raises a count of different kinds used. Some setters call SaveAll
 * themselves, while the others leave that to the caller.
 */
#include "shared/progress/PlayerData.h"

#include <algorithm>
#include <exception>

#include "foundation/logging/EditorDebug.h"
#include "foundation/prefs/SecurePrefs.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/GameConstants.h"
#include "shared/progress/SaturatingMath.h"

using engine::PlayerPrefs;

const std::array<int, 7> PlayerData::MagnetPrices{1000, 2000, 4000, 10000, 25000, 50000, 75000};
const std::array<int, 7> PlayerData::DoubleJumpPrices{500, 1000, 2000, 5000, 15000, 30000, 45000};
const std::array<int, 7> PlayerData::ScoreDoublerPrices{750, 1500, 3000, 7500, 20000, 40000, 60000};
const std::array<int, 7> PlayerData::GliderPrices{750, 1500, 3000, 7500, 20000, 40000, 60000};
const std::array<float, 11> PlayerData::MagnetLengths{8,     9,     10.5f, 12.5f, 15, 18,
                                                      21.5f, 25.5f, 14,    15,    16};
const std::array<float, 11> PlayerData::DoubleJumpLengths{10,    11.5f, 13.5f, 16, 19, 22.5f,
                                                          26.5f, 32,    14,    15, 16};
const std::array<float, 11> PlayerData::ScoreDoublerLengths{10,    11.5f, 13.5f, 16, 19, 22.5f,
                                                            26.5f, 32,    14,    15, 16};
// This table has eight entries where the other length tables have eleven, so an index of 8 to 10
// that is valid there is past the end here.
const std::array<float, 8> PlayerData::GliderLengths{3, 4, 5.5f, 7.5f, 10, 13, 16.5f, 20.5f};
const std::array<int, 5> PlayerData::DailyRewards{200, 500, 1000, 1500, -5};
const std::array<float, 11> PlayerData::TimeSlowLengths{5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22};
const std::array<float, 11> PlayerData::CoinMultiplierLengths{5,  6,  7,  8,  10, 11,
                                                              12, 13, 14, 15, 16};
const std::array<int, 11> PlayerData::SprintDistances{100, 200, 300, 400,  500, 600,
                                                      700, 800, 900, 1000, 1100};
const std::array<int, 11> PlayerData::InvincibilityDistances{100, 200, 300, 400,  500, 600,
                                                             700, 800, 900, 1000, 1100};
const std::array<int, 11> PlayerData::TripleValueDistances{100, 200, 300, 400,  500, 600,
                                                           700, 800, 900, 1000, 1100};

namespace {

// The in-memory side of the profile. The default values mean "nothing loaded yet", so assigning a
// fresh State is a full reset.
struct State {
  bool initialised = false;
  bool LoadedTutorial = false;
  bool compTut = false;
  // In the three selections -1 means not read yet. The getters load the stored value when they see
  // it.
  int _CharacterSelected = -1;
  int _BikeSelected = -1;
  int _GliderSelected = -1;
  bool LocalHelmet = false;
  bool LocalSuperBoost = false;
  bool LocalDeathRocket = false;
  bool LocalMagnet = false;
  bool LocalMult = false;
  bool LocalJetpack = false;
  int LocalNumDiffConsumablesUsed = 0;
  int LocalNumDiffPowerupsUsed = 0;
  // The two friend-check values are read from the store again at each TimeForFriendUpdate call, so
  // what they hold between calls is not relied on.
  int TimeUpdatedFriends = 0;
  int TimeBeforeNextFriendCheck = 0;
};

// A function-local static is built on first use, so the state is ready even when it is needed
// while other files' globals are still being initialised.
State& S() {
  static State state;
  return state;
}

const bool kRegistered = engine::StaticState::Register(&PlayerData::Reset);

// A string_view does not convert to std::string implicitly, so the key constants are converted
// here before they are passed on or joined.
std::string K(std::string_view key) {
  return std::string(key);
}

int UnixSecondsNow() {
  return static_cast<int>(engine::WallClock::UtcNow().ToUnixSeconds());
}

// The version number is part of the key, so a new version finds no stored value and starts again
// from the default.
std::string MonthlyPopupKey() {
  return "MonthlyPopup" + GameConstants::VersionNumber();
}

// The ever-used flags share one rule: the first true of the process (and of the profile)
// counts one more different kind, later ones change nothing.
void MarkUsed(bool value, bool& local, const char* key, int (*count)(), void (*setCount)(int)) {
  // A false value is ignored, so a flag that was once set is not cleared through here. The local
  // copy must already hold the stored flag; otherwise a kind used in an earlier session would be
  // counted again.
  if (value && !local) {
    // The count is shared by several flags. From 0, the first helmet use makes it 1, a second
    // helmet use leaves it at 1, and the first super boost makes it 2.
    setCount(count() + 1);
    local = true;
    PlayerData::SetBoolSecure(key, true);
  }
}

}  // namespace

void PlayerData::Reset() {
  // Only memory is cleared and the stored profile stays as it is. With initialised false again,
  // the next EnsureInitialised reloads the flags and counts.
  S() = State{};
}

// Loads the ever-used flags and the two counts once per process or reset. Every method that reads
// or changes the cached state calls this first; a cached value written before it could be
// overwritten by the load.
void PlayerData::EnsureInitialised() {
  State& s = S();
  if (s.initialised) {
    return;
  }
  s.initialised = true;
  s.LoadedTutorial = false;
  s.compTut = false;
  // These keys must match the names in the ever-used rows further down, because the setters there
  // store each flag under its method name.
  s.LocalHelmet = GetBoolSecure("HelmetUsed", false);
  s.LocalSuperBoost = GetBoolSecure("SuperBoostUsed", false);
  s.LocalDeathRocket = GetBoolSecure("DeathRocketUsed", false);
  s.LocalNumDiffConsumablesUsed = GetIntSecure("NumDiffConsumablesUsed", 0);
  s.LocalMagnet = GetBoolSecure("PickedUpMagnet", false);
  s.LocalMult = GetBoolSecure("PickedUpScoreMultiplier", false);
  s.LocalJetpack = GetBoolSecure("PickedUpJetpack", false);
  s.LocalNumDiffPowerupsUsed = GetIntSecure("NumDiffPowerupsUsed", 0);
  // The selections are not loaded here but on their first read, so they only get their "not read
  // yet" mark.
  s._CharacterSelected = -1;
  s._BikeSelected = -1;
  s._GliderSelected = -1;
}

// ---- tamper-evident storage ----

void PlayerData::SetIntSecure(std::string_view key, int value) {
  SecurePrefs::SetInt(key, value);
}

int PlayerData::GetIntSecure(std::string_view key) {
  return GetIntSecure(key, 0);
}

int PlayerData::GetIntSecure(std::string_view key, int defaultValue) {
  return SecurePrefs::GetInt(key, defaultValue);
}

void PlayerData::SetBoolSecure(std::string_view key, bool value) {
  SecurePrefs::SetBool(key, value);
}

bool PlayerData::GetBoolSecure(std::string_view key) {
  return GetBoolSecure(key, false);
}

bool PlayerData::GetBoolSecure(std::string_view key, bool defaultValue) {
  return SecurePrefs::GetBool(key, defaultValue);
}

// Asks the plain store to save. Setters that do not call this leave it to their caller, which
// allows several changes to share one save.
void PlayerData::SaveAll() {
  PlayerPrefs::Save();
}

// ---- plain ints ----

#define PLAIN_INT(Name, Key, Default)         \
  int PlayerData::Name() {                    \
    return PlayerPrefs::GetInt(Key, Default); \
  }                                           \
  void PlayerData::Set##Name(int value) {     \
    PlayerPrefs::SetInt(Key, value);          \
  }

// Each row defines a getter and a setter for one key, with the value returned when the key has not
// been stored. The setters write without calling SaveAll. A new profile has 6 helmets, while the
// other rows start at 0.
PLAIN_INT(SavedNumberOfRuns, K(SAVED_NUMBER_OF_RUNS), 0)
PLAIN_INT(RunsDone, "RunsDone", 0)
PLAIN_INT(TwitterLiked, K(TwitterLikeKey), 0)
PLAIN_INT(FacebookLiked, K(FacebookLikeKey), 0)
PLAIN_INT(AskedToRate, "Rated", 0)
PLAIN_INT(Tutorial, "Tutorial", 0)
PLAIN_INT(Coins, "Coins", 0)
PLAIN_INT(FurthestDistance, "FurthestDistance", 0)
PLAIN_INT(MostCoins, "MostCoins", 0)
PLAIN_INT(TotalDistance, "TotalDistance", 0)
PLAIN_INT(TotalCoins, "TotalCoins", 0)
PLAIN_INT(Magnet, "Magnet", 0)
PLAIN_INT(Glider, "GliderLevel", 0)
PLAIN_INT(DoubleJump, "DoubleJump", 0)
PLAIN_INT(ScoreDoubler, "ScoreDoubler", 0)
PLAIN_INT(Helmet, "Helmet", 6)
PLAIN_INT(DeathRocket, "DeathRocket", 0)
PLAIN_INT(SuperBoost, "SuperBoost", 0)
#undef PLAIN_INT

int PlayerData::NumTimesPlayed() {
  return PlayerPrefs::GetInt("TimesPlayed", 0);
}
void PlayerData::SetNumTimesPlayed(int value) {
  PlayerPrefs::SetInt("TimesPlayed", value);
  SaveAll();
}

int PlayerData::ShownMonthlyPopup() {
  try {
    return PlayerPrefs::GetInt(MonthlyPopupKey(), 0);
  } catch (const std::exception& e) {
    TWUtils::EditorDebug::LogWarning(std::string("PlayerData:/ ShownMonthlyPopup ") + e.what());
    // A failed read reports 1, not the 0 of a key that was never stored, so a caller can tell it
    // from a popup not yet shown.
    return 1;
  }
}
void PlayerData::SetShownMonthlyPopup(int value) {
  try {
    PlayerPrefs::SetInt(MonthlyPopupKey(), value);
  } catch (const std::exception& e) {
    TWUtils::EditorDebug::LogWarning(std::string("PlayerData:/ ShownMonthlyPopup ") + e.what());
  }
}

float PlayerData::BestScore() {
  // The score is stored as an int. A float holds whole numbers exactly only up to 16,777,216, so a
  // larger score may come back slightly rounded.
  return static_cast<float>(PlayerPrefs::GetInt("BestScore", 0));
}
void PlayerData::SetBestScore(float value) {
  PlayerPrefs::SetInt("BestScore", Saturating::ToInt(value));
}

// ---- cached selections ----

#define CACHED_INT(Name, Key, Cache)        \
  int PlayerData::Name() {                  \
    EnsureInitialised();                    \
    if (S().Cache == -1) {                  \
      S().Cache = PlayerPrefs::GetInt(Key); \
    }                                       \
    return S().Cache;                       \
  }                                         \
  void PlayerData::Set##Name(int value) {   \
    EnsureInitialised();                    \
    PlayerPrefs::SetInt(Key, value);        \
    S().Cache = value;                      \
  }

// Each getter reads the store once and then answers from the cache. The setter writes both, so the
// two stay in step; changing one of these keys directly in the store would go unnoticed until a
// reset.
CACHED_INT(CharacterSelected, "CharacterSelected", _CharacterSelected)
CACHED_INT(BikeSelected, "BikeSelected", _BikeSelected)
CACHED_INT(GliderSelected, "GliderSelected", _GliderSelected)
#undef CACHED_INT

// ---- floats ----

float PlayerData::Sensitivity() {
  return PlayerPrefs::GetFloat("Sensitivity", DefaultSensitivity);
}
void PlayerData::SetSensitivity(float value) {
  PlayerPrefs::SetFloat("Sensitivity", value);
}
float PlayerData::Music() {
  return PlayerPrefs::GetFloat("Music", DefaultMusicLevel);
}
void PlayerData::SetMusic(float value) {
  PlayerPrefs::SetFloat("Music", value);
}
float PlayerData::Sound() {
  return PlayerPrefs::GetFloat("Sound", DefaultSoundLevel);
}
void PlayerData::SetSound(float value) {
  PlayerPrefs::SetFloat("Sound", value);
}

// ---- secure ints ----

int PlayerData::Gems() {
  // A profile without a stored value starts with 10 gems.
  return GetIntSecure("GemValue", 10);
}
void PlayerData::SetGems(int value) {
  SetIntSecure("GemValue", value);
}
int PlayerData::CoinDoubler() {
  return GetIntSecure(K(DoubleCoinsKey), 0);
}
void PlayerData::SetCoinDoubler(int value) {
  SetIntSecure(K(DoubleCoinsKey), value);
  // Saved at once, unlike the gem count, whose setter leaves saving to the caller.
  SaveAll();
}
int PlayerData::CoinSkinPack() {
  return GetIntSecure("CoinSkinPack", 0);
}
void PlayerData::SetCoinSkinPack(int value) {
  TWUtils::EditorDebug::Log("Accessed");
  SetIntSecure("CoinSkinPack", value);
  SaveAll();
}
int PlayerData::OwedMysteryCards() {
  // Clamped on reading as well as on writing, so a negative stored value counts as no cards owed.
  return std::max(0, GetIntSecure("OwedMysteryCards", 0));
}
void PlayerData::SetOwedMysteryCards(int value) {
  SetIntSecure("OwedMysteryCards", std::max(0, value));
}
void PlayerData::OweMysteryCard() {
  SetOwedMysteryCards(Saturating::Add(OwedMysteryCards(), 1));
}
int PlayerData::NumDiffConsumablesUsed() {
  return GetIntSecure("NumDiffConsumablesUsed", 0);
}
void PlayerData::SetNumDiffConsumablesUsed(int value) {
  EnsureInitialised();
  SetIntSecure("NumDiffConsumablesUsed", value);
  // The cached copy is updated with the stored one, so LocalNumDiffConsumablesUsed gives the new
  // count without reading the store.
  S().LocalNumDiffConsumablesUsed = value;
}
int PlayerData::NumDiffPowerupsUsed() {
  return GetIntSecure("NumDiffPowerupsUsed", 0);
}
void PlayerData::SetNumDiffPowerupsUsed(int value) {
  EnsureInitialised();
  SetIntSecure("NumDiffPowerupsUsed", value);
  S().LocalNumDiffPowerupsUsed = value;
}
int PlayerData::LocalNumDiffConsumablesUsed() {
  EnsureInitialised();
  return S().LocalNumDiffConsumablesUsed;
}
int PlayerData::LocalNumDiffPowerupsUsed() {
  EnsureInitialised();
  return S().LocalNumDiffPowerupsUsed;
}

// ---- secure bools ----

bool PlayerData::CompletedTutorial() {
  EnsureInitialised();
  // A separate loaded flag is needed because false is a valid stored value and cannot double as
  // "not read yet".
  if (!S().LoadedTutorial) {
    S().compTut = GetBoolSecure("CompTut", false);
    S().LoadedTutorial = true;
  }
  return S().compTut;
}
void PlayerData::SetCompletedTutorial(bool value) {
  EnsureInitialised();
  SetBoolSecure("CompTut", value);
  // LoadedTutorial is left as it is. If the getter has not run yet, its first call still reads the
  // store, which by then holds this same value.
  S().compTut = value;
}

#define SECURE_BOOL(Name, Key, Default, Flush) \
  bool PlayerData::Name() {                    \
    return GetBoolSecure(Key, Default);        \
  }                                            \
  void PlayerData::Set##Name(bool value) {     \
    SetBoolSecure(Key, value);                 \
    if (Flush) {                               \
      SaveAll();                               \
    }                                          \
  }

// The last column decides whether the setter calls SaveAll straight away. The third is the value
// for a key that was never stored: true only for ShowingNewDailyMissionTag.
SECURE_BOOL(FirstTime, "FirstTime", false, false)
SECURE_BOOL(PlayedBefore, "FirstPlay", false, true)
SECURE_BOOL(BeenOnHill, "BeenOnHill", false, true)
SECURE_BOOL(Glided, "Glided", false, true)
SECURE_BOOL(Revived, "Revived", false, false)
SECURE_BOOL(ShowingNewDailyMissionTag, "ShowingNewDailyMissionTag", true, true)
#undef SECURE_BOOL

bool PlayerData::ShowingNewMissionTag() {
  return GetBoolSecure("ShowingNewMissionTag", true);
}
// The caller chooses whether to save now, and can pass false when it will save other changes
// afterwards.
void PlayerData::SetShowingNewMissionTag(bool value, bool flush) {
  SetBoolSecure("ShowingNewMissionTag", value);
  if (flush) {
    SaveAll();
  }
}

#define USED_FLAG(Name, Local, Count)                                               \
  bool PlayerData::Name() {                                                         \
    return GetBoolSecure(#Name, false);                                             \
  }                                                                                 \
  void PlayerData::Set##Name(bool value) {                                          \
    EnsureInitialised();                                                            \
    MarkUsed(value, S().Local, #Name, &PlayerData::Count, &PlayerData::Set##Count); \
  }

// The method name is also the storage key, so renaming one of these would lose the stored flag.
// The getter reads the store, while the setter checks the cached flag. The first three rows share
// the consumables count and the last three the powerups count.
USED_FLAG(HelmetUsed, LocalHelmet, NumDiffConsumablesUsed)
USED_FLAG(SuperBoostUsed, LocalSuperBoost, NumDiffConsumablesUsed)
USED_FLAG(DeathRocketUsed, LocalDeathRocket, NumDiffConsumablesUsed)
USED_FLAG(PickedUpMagnet, LocalMagnet, NumDiffPowerupsUsed)
USED_FLAG(PickedUpScoreMultiplier, LocalMult, NumDiffPowerupsUsed)
USED_FLAG(PickedUpJetpack, LocalJetpack, NumDiffPowerupsUsed)
#undef USED_FLAG

// ---- timed keys ----

void PlayerData::GemVideoWatched() {
  PlayerPrefs::SetInt(K(TimeClickedVideoKey), UnixSecondsNow());
}

bool PlayerData::CanShowGemVideo() {
  const int last = PlayerPrefs::GetInt(K(TimeClickedVideoKey), 0);
  // Widening to long long keeps the subtraction from overflowing whatever stamp is stored. More
  // than a day must have passed: at exactly 86400 seconds the answer is still no. A missing stamp
  // reads as 0, so a player who has not watched a video gets yes.
  return static_cast<long long>(UnixSecondsNow()) - last > 86400;
}

// Asking changes the state: a true answer also starts the next waiting period, so a second call
// right after it returns false. Call it once for each update that will really be made.
bool PlayerData::TimeForFriendUpdate() {
  EnsureInitialised();
  const int now = UnixSecondsNow();
  S().TimeUpdatedFriends = PlayerPrefs::GetInt(K(TimeUpdatedFriendsKey), 0);
  S().TimeBeforeNextFriendCheck = PlayerPrefs::GetInt(K(TimeBeforeNextFriendCheckKey), 10);
  // The wait must be exceeded, not just reached. With a wait of 10, an elapsed time of 10 seconds
  // gives false and 11 gives true. If the clock was set back, the elapsed time is negative and the
  // answer stays false until the clock catches up.
  if (static_cast<long long>(S().TimeBeforeNextFriendCheck) >=
      static_cast<long long>(now) - S().TimeUpdatedFriends) {
    // Nothing is written on this path, so repeated early calls do not prolong the wait.
    return false;
  }
  PlayerPrefs::SetInt(K(TimeUpdatedFriendsKey), now);
  // The next wait is drawn once, from 10 to 99 seconds, and stored, so later calls compare against
  // the same number instead of drawing a new one each time.
  PlayerPrefs::SetInt(K(TimeBeforeNextFriendCheckKey), engine::Random::RangeInclusive(10, 99));
  return true;
}

// Each friend has a key of their own, made from the id. An id that was never saved reads as 0.
int PlayerData::LoadFacebookFriendRuns(const std::string& id) {
  return PlayerPrefs::GetInt("FacebookFriend" + id, 0);
}

// Replaces the stored number; it does not add to it.
void PlayerData::SaveFacebookFriendRuns(const std::string& id, int amount) {
  PlayerPrefs::SetInt("FacebookFriend" + id, amount);
}
