#pragma once
// The saved profile: one static property per stored value over the preference store,
// the tamper-evident int and bool forms that progress values use, and the balance
// tables of the shop and the power-ups. Every read goes to the store (a few values are
// cached, as marked), every write goes to the store at once; only SaveAll and the
// flushing setters make the store durable.
//
// Properties are pairs: `PlayerData::Coins()` reads, `PlayerData::SetCoins(v)` writes.

#include <array>
#include <string>
#include <string_view>

class PlayerData {
 public:
  // Key constants
  static constexpr std::string_view SAVED_NUMBER_OF_RUNS = "SAVEDNUMBEROFRUNS";
  static constexpr std::string_view TwitterLikeKey = "likfK";
  static constexpr std::string_view DoubleCoinsKey = "dblCoins";
  static constexpr std::string_view FacebookSignedInKey = "SignInFB";
  static constexpr std::string_view FacebookLikeKey = "liktK";
  static constexpr std::string_view TimeClickedVideoKey = "TimeClickedVideo ";
  static constexpr std::string_view TimeUpdatedFriendsKey = "TimeUpdatedFriends ";
  static constexpr std::string_view TimeBeforeNextFriendCheckKey = "TimeBeforeNextFriendCheck";

  // Named constants
  static constexpr float DefaultSensitivity = 0.5f;
  static constexpr float DefaultMusicLevel = 1.0f;
  static constexpr float DefaultSoundLevel = 1.0f;
  static constexpr int MinTimeBeforeFriendCheck = 10;
  static constexpr int MaxTimeBeforeFriendCheck = 100;
  static constexpr int ResurrectionGemPrice = 5;

  // Balance tables (prices in coins, lengths in seconds)
  static const std::array<int, 7> MagnetPrices;
  static const std::array<int, 7> DoubleJumpPrices;
  static const std::array<int, 7> ScoreDoublerPrices;
  static const std::array<int, 7> GliderPrices;
  static const std::array<float, 11> MagnetLengths;
  static const std::array<float, 11> DoubleJumpLengths;
  static const std::array<float, 11> ScoreDoublerLengths;
  static const std::array<float, 8> GliderLengths;
  // By streak day; a negative entry is a number of gems.
  static const std::array<int, 5> DailyRewards;
  static const std::array<float, 11> TimeSlowLengths;
  static const std::array<float, 11> CoinMultiplierLengths;
  static const std::array<int, 11> SprintDistances;
  static const std::array<int, 11> InvincibilityDistances;
  static const std::array<int, 11> TripleValueDistances;
  static constexpr int HelmetPrice = 500;
  static constexpr int SuperBoostPrice = 2500;
  static constexpr int DeathRockePrice = 2500;
  static constexpr int MysteryCardPrice = 500;
  static constexpr int ResurrectionPrice = 2000;
  static constexpr int BoostDistance = 1000;
  static constexpr int SuperBoostDistance = 2500;

  // Tamper-evident storage
  static void SetIntSecure(std::string_view key, int value);
  static int GetIntSecure(std::string_view key);
  static int GetIntSecure(std::string_view key, int defaultValue);
  static void SetBoolSecure(std::string_view key, bool value);
  static bool GetBoolSecure(std::string_view key);
  static bool GetBoolSecure(std::string_view key, bool defaultValue);

  // Makes the store durable.
  static void SaveAll();

  // Plain ints
  static int SavedNumberOfRuns();
  static void SetSavedNumberOfRuns(int value);
  static int RunsDone();
  static void SetRunsDone(int value);
  static int NumTimesPlayed();
  static void SetNumTimesPlayed(int value);  // flushes
  static int ShownMonthlyPopup();
  static void SetShownMonthlyPopup(int value);
  static int TwitterLiked();
  static void SetTwitterLiked(int value);
  // 1 once the social page's reward was taken: it is paid once per profile.
  static int FacebookLiked();
  static void SetFacebookLiked(int value);
  static int AskedToRate();
  static void SetAskedToRate(int value);
  static int Tutorial();
  static void SetTutorial(int value);
  static int Coins();
  static void SetCoins(int value);
  static int FurthestDistance();
  static void SetFurthestDistance(int value);
  static int MostCoins();
  static void SetMostCoins(int value);
  static int TotalDistance();
  static void SetTotalDistance(int value);
  static int TotalCoins();
  static void SetTotalCoins(int value);
  static int Magnet();
  static void SetMagnet(int value);
  static int Glider();
  static void SetGlider(int value);
  static int DoubleJump();
  static void SetDoubleJump(int value);
  static int ScoreDoubler();
  static void SetScoreDoubler(int value);
  static int Helmet();
  static void SetHelmet(int value);
  static int DeathRocket();
  static void SetDeathRocket(int value);
  static int SuperBoost();
  static void SetSuperBoost(int value);

  // Stored truncated to int.
  static float BestScore();
  static void SetBestScore(float value);

  // Selections, cached after the first read
  static int CharacterSelected();
  static void SetCharacterSelected(int value);
  static int BikeSelected();
  static void SetBikeSelected(int value);
  static int GliderSelected();
  static void SetGliderSelected(int value);

  // Floats
  static float Sensitivity();
  static void SetSensitivity(float value);
  static float Music();
  static void SetMusic(float value);
  static float Sound();
  static void SetSound(float value);

  // Secure ints
  static int Gems();
  static void SetGems(int value);
  static int CoinDoubler();
  static void SetCoinDoubler(int value);  // flushes
  static int CoinSkinPack();
  static void SetCoinSkinPack(int value);  // flushes
  // Mystery cards paid for or won and not yet dealt; a card bought in the shop, watched
  // for or found in a run is owed until its pick is credited, so closing the game between
  // the two never loses it.
  static int OwedMysteryCards();
  static void SetOwedMysteryCards(int value);
  static void OweMysteryCard();  // one more; the caller's flush makes it durable
  static int NumDiffConsumablesUsed();
  static void SetNumDiffConsumablesUsed(int value);
  static int NumDiffPowerupsUsed();
  static void SetNumDiffPowerupsUsed(int value);

  // Secure bools
  static bool CompletedTutorial();  // cached after the first read
  static void SetCompletedTutorial(bool value);
  static bool FirstTime();
  static void SetFirstTime(bool value);
  static bool PlayedBefore();
  static void SetPlayedBefore(bool value);  // flushes
  static bool BeenOnHill();
  static void SetBeenOnHill(bool value);  // flushes
  static bool Glided();
  static void SetGlided(bool value);  // flushes
  static bool Revived();
  static void SetRevived(bool value);
  static bool ShowingNewMissionTag();
  // Flushes unless told not to (a caller that writes more first flushes once itself).
  static void SetShowingNewMissionTag(bool value, bool flush = true);
  static bool ShowingNewDailyMissionTag();
  static void SetShowingNewDailyMissionTag(bool value);  // flushes

  // Ever-used flags: setting true the first time counts one more different kind used;
  // setting false changes nothing.
  static bool HelmetUsed();
  static void SetHelmetUsed(bool value);
  static bool SuperBoostUsed();
  static void SetSuperBoostUsed(bool value);
  static bool DeathRocketUsed();
  static void SetDeathRocketUsed(bool value);
  static bool PickedUpMagnet();
  static void SetPickedUpMagnet(bool value);
  static bool PickedUpScoreMultiplier();
  static void SetPickedUpScoreMultiplier(bool value);
  static bool PickedUpJetpack();
  static void SetPickedUpJetpack(bool value);

  // The in-memory copies the run reads instead of the store.
  static int LocalNumDiffConsumablesUsed();
  static int LocalNumDiffPowerupsUsed();

  // Timed keys
  static bool CanShowGemVideo();
  static void GemVideoWatched();
  static bool TimeForFriendUpdate();
  static int LoadFacebookFriendRuns(const std::string& id);
  static void SaveFacebookFriendRuns(const std::string& id, int amount);

  // Back to the state of a process that has not touched the profile yet.
  static void Reset();

 private:
  static void EnsureInitialised();
};
