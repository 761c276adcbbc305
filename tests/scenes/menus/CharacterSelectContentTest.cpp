/*
 * Drives the car and wings garage through the menu manager and checks what is bought, shown,
 * loaded and left on the menu stack. A test opens the screen through GarageTest, picks an entry
 * with MakeCharacter, MakeWings or a click on drawn text, then reads the saved player data, the
 * handles on the screen object and the text on screen. Balances, the answer to a video and the
 * counts of videos and offers asked for belong to the fixture, so a test sets them before the
 * click that depends on them. The parameterized suites run one such sequence over a table of
 * cases, and the model tests add a look at the stage's children and at which templates are loaded.
 */
#include "menus/MenuCharacterSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/display/WidgetLayer.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/WingsData.h"
#include "tests/scenes/ScreenRects.h"
#include "tests/scenes/menus/GarageFixture.h"

namespace {

using engine::testing::ClickText;

// These are data ids, not places on the strip: Blanca has id 5 but stands directly to the right of
// car 0, as the arrow cases further down show.
constexpr int kBlanca = 5, kScrambler = 2, kVelocity = 4, kDrifter = 1, kFury = 3;
constexpr int kJet = 0, kFalcon = 4;

class GarageTest : public menus_testing::GarageFixture {
 protected:
  // Runs one frame after asking for the screen, so a test reads it as it stands once shown. The
  // returned pointer is the manager's own field.
  MenuCharacterSelect* Open() {
    menus->DisplayCharacterSelect();
    StepFrames(1);
    return menus->m_MenuCharacterSelect;
  }

  // Counts entries instead of asking whether the menu is present: a menu pushed twice gives 2 and
  // fails the tests that expect exactly 1.
  int Count(IMenu* menu) const {
    int n = 0;
    for (IMenu* m : menus->Stack())
      n += m == menu ? 1 : 0;
    return n;
  }
};

// ---- buying ----

struct BuyCase {
  // Becomes the suffix of the gtest name, so it must be unique in the suite and hold just letters,
  // digits and underscores.
  const char* name;
  int price;  // negative: gems
  int coins, gems;
  // Decides more than the unlock: the same flag gives the expected equipped car, the showcase
  // count and the offer count.
  bool bought;
  int coinsAfter, gemsAfter;
};

class GarageBuyTest : public GarageTest, public ::testing::WithParamInterface<BuyCase> {};

// Covers both sides of the price. With 15000 coins against 15000 the car is bought and 0 coins
// remain, the 3 gems untouched; with 14999 nothing changes, although 999 gems are at hand.
TEST_P(GarageBuyTest, TheEquipButtonBuysWhenTheRightBalanceCoversThePrice) {
  const BuyCase& c = GetParam();
  CharacterData* car = CharacterData::GetDataForID(kScrambler);
  // Set before the screen opens, so that what the screen reads of the price is already the case's
  // value.
  car->Price[0] = c.price;
  SetBalance(c.coins, c.gems);
  MenuCharacterSelect* select = Open();
  select->MakeCharacter(kScrambler);
  ASSERT_TRUE(Shows("Buy"));
  ASSERT_TRUE(ClickText("Buy"));

  EXPECT_EQ(car->IsUnlocked(), c.bought);
  // Buying also equips. In the refused cases the comparison has to be false, so another car must
  // still be the selected one.
  EXPECT_EQ(PlayerData::CharacterSelected() == kScrambler, c.bought);
  // The balance is held in two places, the spendable one in GameData and the one behind
  // PlayerData. Both must show the same result after a purchase and after a refusal.
  EXPECT_EQ(GameData::CoinsToSpend(), c.coinsAfter);
  EXPECT_EQ(PlayerData::Coins(), c.coinsAfter);
  EXPECT_EQ(GameData::GemsToSpend, c.gemsAfter);
  EXPECT_EQ(PlayerData::Gems(), c.gemsAfter);
  EXPECT_EQ(Count(menus->m_MenuCarUnlockReward), c.bought ? 1 : 0) << "the showcase";
  // Falling short in gems asks for the offer too: the case with 19 gems for a price of 20 expects
  // one, just like the case that lacks a single coin.
  EXPECT_EQ(offersAsked, c.bought ? 0 : 1) << "short of money opens the free-video offer";
}

INSTANTIATE_TEST_SUITE_P(
    Balances, GarageBuyTest,
    ::testing::Values(BuyCase{"ExactCoins", 15000, 15000, 3, true, 0, 3},
                      BuyCase{"OneCoinShort", 15000, 14999, 999, false, 14999, 999},
                      BuyCase{"ExactGems", -20, 0, 20, true, 0, 0},
                      // A gem price is never paid from a rich coin balance.
                      BuyCase{"OneGemShortWithCoins", -20, 100000, 19, false, 100000, 19}),
    [](const auto& p) { return std::string(p.param.name); });

// A store that remembers what each flush made durable: a kill loses everything after
// the last flush.
class DurableStore : public engine::MemoryPreferenceStore {
 public:
  struct Snapshot {
    int coins;
    bool unlocked;
  };
  // Takes the snapshot before handing on to the base class, so each entry holds the balance and
  // the lock state as they stood when that flush was asked for.
  bool Save() override {
    if (watched != nullptr)
      flushes.push_back({PlayerData::Coins(), watched->IsUnlocked()});
    return MemoryPreferenceStore::Save();
  }
  // Not owned. While it is null, flushes pass through unrecorded, which keeps those made before
  // the purchase out of the list.
  const CharacterData* watched = nullptr;
  std::vector<Snapshot> flushes;
};

// Unlock and payment have to reach the store in the same flush. With two flushes, a kill in
// between would keep one without the other: a car for nothing, or money gone with no car.
TEST_F(GarageTest, AKillDuringAPurchaseNeverKeepsTheCarWithTheMoney) {
  auto owned = std::make_unique<DurableStore>();
  // Taken before the move, since the unique_ptr is empty afterwards. It stays usable only as long
  // as the installed store lives.
  DurableStore* store = owned.get();
  engine::PlayerPrefs::SetStore(std::move(owned));
  // Comes after the store is swapped, so that the balance is written to the store under test and
  // not to the one it replaces.
  SetBalance(20000, 0);
  MenuCharacterSelect* select = Open();
  select->MakeCharacter(kScrambler);
  // Set once browsing is done, so the one flush expected below can come from nothing but the click
  // on Buy.
  store->watched = CharacterData::GetDataForID(kScrambler);
  store->flushes.clear();
  ASSERT_TRUE(ClickText("Buy"));

  // An assertion that ends the test, because the lines below index the first snapshot.
  ASSERT_EQ(store->flushes.size(), 1u) << "the purchase flushes once";
  EXPECT_TRUE(store->flushes[0].unlocked);
  // 20000 coins less the price of 15000 leaves 5000. A value of 20000 here would mean that the
  // unlock was flushed ahead of the payment.
  EXPECT_EQ(store->flushes[0].coins, 5000) << "the price is durable with the unlock";
}

TEST_F(GarageTest, ALockedBikeIsBoughtByTheButtonButNeverByASecondTap) {
  SetBalance(10000, 0);
  MenuCharacterSelect* select = Open();
  ASSERT_TRUE(ClickText("Wings"));
  // Calling MakeWings twice with one id stands for two taps on the same entry. The balance of
  // 10000 covers the price exactly, so a tap that bought would show as an unlock and as missing
  // coins.
  select->MakeWings(kJet);
  select->MakeWings(kJet);  // the second tap on the strip
  EXPECT_FALSE(WingsData::GetDataForID(kJet)->IsUnlocked());
  EXPECT_EQ(GameData::CoinsToSpend(), 10000);

  ASSERT_TRUE(ClickText("Buy"));
  EXPECT_TRUE(WingsData::GetDataForID(kJet)->IsUnlocked());
  // The one click on Buy both pays for the wings and equips them, so no separate Equip step
  // follows.
  EXPECT_EQ(PlayerData::BikeSelected(), kJet);
  EXPECT_EQ(PlayerData::Coins(), 0);
  EXPECT_TRUE(Shows("Equipped"));
}

// ---- videos ----

struct VideoCase {
  int id;
  // Used for the counter text and also as the test's name, so two cases must not share a number.
  int needed;
};

class GarageVideoTest : public GarageTest, public ::testing::WithParamInterface<VideoCase> {};

// For Blanca, with 5 needed: one unwatched video leaves 0/5, four watched ones give 4/5 with the
// car still locked, and the fifth unlocks and equips it. That makes six videos asked for.
TEST_P(GarageVideoTest, TheLastNeededVideoUnlocksTheCarForNothingAndShowsItOnce) {
  const VideoCase& c = GetParam();
  // With nothing to spend, the unlock at the end can't have come from a purchase.
  SetBalance(0, 0);
  MenuCharacterSelect* select = Open();
  select->MakeCharacter(c.id);
  ASSERT_TRUE(Shows("0/" + std::to_string(c.needed)));
  EXPECT_FALSE(Shows("Equip")) << "a video car offers the video and its price, not the buy state";

  // Sets the answer the fixture gives to the videos asked for from here on, until it is switched
  // back below.
  videoWatched = false;
  ASSERT_TRUE(ClickText("Watch Video"));
  EXPECT_TRUE(Shows("0/" + std::to_string(c.needed))) << "an unwatched video counts nothing";
  videoWatched = true;
  // Starts at 1 and so runs one time fewer than needed, which stops just short of the unlock and
  // lets the state before the last video be checked.
  for (int i = 1; i < c.needed; ++i)
    ASSERT_TRUE(ClickText("Watch Video"));
  EXPECT_TRUE(Shows(std::to_string(c.needed - 1) + "/" + std::to_string(c.needed)));
  EXPECT_FALSE(CharacterData::GetDataForID(c.id)->IsUnlocked());

  ASSERT_TRUE(ClickText("Watch Video"));
  EXPECT_TRUE(CharacterData::GetDataForID(c.id)->IsUnlocked());
  EXPECT_EQ(PlayerData::CharacterSelected(), c.id);
  EXPECT_EQ(PlayerData::Coins(), 0);
  EXPECT_EQ(Count(menus->m_MenuCarUnlockReward), 1);
  // The extra one is the unwatched video at the start, which was asked for but not counted.
  EXPECT_EQ(videosAsked, c.needed + 1);
}

INSTANTIATE_TEST_SUITE_P(VideoCars, GarageVideoTest,
                         ::testing::Values(VideoCase{kBlanca, 5}, VideoCase{kVelocity, 10},
                                           VideoCase{kDrifter, 30}, VideoCase{kFury, 60}),
                         [](const auto& p) { return std::to_string(p.param.needed); });

// Walks every locked set in the data list, so a set added there later is covered as well. Sets
// already owned are skipped because they have nothing to buy.
TEST_F(GarageTest, BikesAreOnlyBought) {
  MenuCharacterSelect* select = Open();
  ASSERT_TRUE(ClickText("Wings"));
  for (const WingsData* bike : WingsData::BikeDataList) {
    if (bike->IsUnlocked())
      continue;
    select->MakeWings(bike->CharacterId);
    EXPECT_FALSE(Shows("Watch Video")) << bike->Name;
    EXPECT_TRUE(Shows("Buy")) << bike->Name;
  }
  // The screen still remembers the car browsed last while the wings page is up. An answer that
  // arrives now must not be credited to that car.
  select->CarVideoCallback(true);  // a stray video answer on the bike page
  EXPECT_EQ(CharacterData::GetDataForID(select->prevCharSelected)->VideosWatched(), 0);
}

// ---- browsing ----

TEST_F(GarageTest, AFreshProfileOpensOnItsEquippedCarAndBike) {
  // Nothing is prepared first, so the equipped ids of the untouched profile decide what both pages
  // open on.
  MenuCharacterSelect* select = Open();
  EXPECT_TRUE(Shows("Select your character"));
  EXPECT_TRUE(Shows("Firestorm"));
  EXPECT_TRUE(Shows("Equipped"));
  EXPECT_TRUE(Shows("Play"));
  ASSERT_TRUE(ClickText("Wings"));
  EXPECT_TRUE(Shows("Select your bike"));
  EXPECT_EQ(select->prevWingSelected, kFalcon);
  EXPECT_TRUE(Shows("Falcon"));
  EXPECT_TRUE(Shows("Equipped"));
}

// The browsed car outlives the screen: leaving with Back and opening again lands on Scrambler, not
// on the equipped car. The state has to follow it, so the price shows and the equipped mark
// doesn't.
TEST_F(GarageTest, ReopeningShowsTheLastBrowsedCarWithItsOwnState) {
  MenuCharacterSelect* select = Open();
  select->MakeCharacter(kScrambler);
  ASSERT_TRUE(ClickText("Back"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  Open();
  EXPECT_TRUE(Shows("Scrambler"));
  EXPECT_TRUE(Shows("15,000"));
  EXPECT_FALSE(Shows("Equipped"));
}

// One press of an arrow: the entry browsed before it, the direction, and the id expected
// afterwards. Where both ids are equal, the press must change nothing.
struct StepCase {
  bool wings;
  int from;
  bool right;
  int to;
};

class GarageStepTest : public GarageTest, public ::testing::WithParamInterface<StepCase> {};

// Stepping goes by place and not by id. One step right of id 0 gives id 5, where adding one to the
// id would land on Drifter.
TEST_P(GarageStepTest, TheArrowsStepByPlaceOnTheBar) {
  const StepCase& c = GetParam();
  MenuCharacterSelect* select = Open();
  // The garage opens on the cars page, so just the wings cases have to change page before picking
  // their start.
  if (c.wings) {
    ASSERT_TRUE(ClickText("Wings"));
    select->MakeWings(c.from);
  } else {
    select->MakeCharacter(c.from);
  }
  ASSERT_TRUE(ClickText(c.right ? ">" : "<"));
  EXPECT_EQ(c.wings ? select->prevWingSelected : select->prevCharSelected, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, GarageStepTest,
    ::testing::Values(StepCase{false, 0, true, kBlanca},    // Firestorm (0) to Blanca (1)
                      StepCase{false, kBlanca, false, 0},   // and back
                      StepCase{false, kFury, true, kFury},  // nothing after the last place
                      StepCase{true, kJet, false, kJet},    // the id guard keeps Jet
                      StepCase{true, 3, true, 3}));         // Flux has no place 5

// Makes the content exactly as long as the visible area, which leaves a scroll range of zero. A
// value worked out by dividing by that range would be infinite or not a number, yet the arrows
// must still change the car.
TEST_F(GarageTest, AStripWithNothingToScrollStillStepsAndKeepsAFiniteValue) {
  MenuCharacterSelect* select = Open();
  CharacterScroll* strip = select->ScrollAreaCharacter.Get();
  ASSERT_NE(strip, nullptr);
  strip->ContentLength = strip->VisibleAreaLength;
  // Repeated after the length changed, so that the scroll is set up from the equal lengths and not
  // from those found on opening.
  select->InitScroll();
  // One step right and two left take the browsed car from 0 to Blanca, back to 0, and then against
  // the left end, where it stays at 0.
  ASSERT_TRUE(ClickText(">"));
  ASSERT_TRUE(ClickText("<"));
  ASSERT_TRUE(ClickText("<"));
  const float value = strip->scrollableArea.Get()->Value();
  // Comparisons with a NaN are false, so this one check fails for a NaN as well as for a value out
  // of range.
  EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << value;
  EXPECT_EQ(select->prevCharSelected, 0);
}

// ---- leaving ----

TEST_F(GarageTest, FromTheDeathScreenIntoTheGarageAndPlayLeavesNoDeathScreenBelow) {
  // Puts the play menu and the run-end menu up first, so there is a run-end screen that could be
  // left behind.
  menus->DisplayPlayMenu();
  menus->DisplayLevelEndMenu();
  StepFrames(1);
  // What the death screen's cars button does.
  menus->PopMenu(false);
  // The order matters: the run-end menu is popped before the garage goes up, otherwise it would
  // lie underneath.
  menus->DisplayCharacterSelect();
  StepFrames(1);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuCharacterSelect);
  ASSERT_TRUE(ClickText("Play"));
  StepFrames(1);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuPlay);
  // Looks through the whole stack, since a leftover menu under the play menu would pass the check
  // of the top one.
  EXPECT_EQ(Count(menus->m_MenuDeath), 0);
  EXPECT_EQ(Count(menus->m_MenuCharacterSelect), 0);
}

// ---- what the action area and the strip show ----

// The state the garage's controls show; each is on exactly when the browsed entry is in it.
struct Shown {
  // The expected states below are filled in by position, so a flag added or moved here has to be
  // added or moved in each of them.
  bool play, locked, equipped, equip, buy, video, videoBuy, freeCar;
};

struct Browse {
  bool wings;
  int id;
};

// The entries are browsed in order and the controls are checked after the last one. An earlier
// entry in another state shows whether a control was left switched on.
struct StateCase {
  const char* name;
  std::vector<Browse> steps;  // the last one is the entry the controls must show
  Shown shown;
  const char* price;  // the price each shown price line reads, or ""
  bool gems;          // the price is in gems
};

class GarageStateTest : public GarageTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // A handle that is unset or whose object is gone counts as off. The check covers the parents
  // too, so an active object under a hidden one is also off.
  static bool On(const engine::Handle<engine::GameObject>& o) {
    return o.Get() != nullptr && o.Get()->activeInHierarchy();
  }
  static bool On(const engine::Handle<engine::ui::ButtonEventHandler>& b) {
    return b.Get() != nullptr && b.Get()->gameObject().activeInHierarchy();
  }
  // Counts through On, so a mark that is itself active but sits in a hidden button is left out.
  static int ShownMarks(const std::vector<engine::Handle<engine::GameObject>>& marks) {
    int n = 0;
    for (const auto& mark : marks)
      n += On(mark) ? 1 : 0;
    return n;
  }
};

// Prepares one entry for each state that a fresh profile lacks, walks the case's steps, then
// compares every control, price line, currency mark and strip tick with the expected state.
TEST_P(GarageStateTest, EveryControlShowsTheBrowsedEntrysStateOnly) {
  const StateCase& c = GetParam();
  // These changes to the data come before the screen opens, so it is built with them in place.
  CharacterData::GetDataForID(kScrambler)->Unlock();  // owned, not equipped
  WingsData::GetDataForID(1)->Unlock();               // Rush: owned, not equipped
  CharacterData::GetDataForID(6)->Price[0] = -30;     // Roadster: priced in gems
  MenuCharacterSelect* select = Open();
  // Follows the page that is up, starting with the cars page. A tab is clicked just when the next
  // step lies on the other page.
  bool wings = false;
  for (const Browse& step : c.steps) {
    if (step.wings != wings) {
      ASSERT_TRUE(ClickText(step.wings ? "Wings" : "Cars"));
    }
    wings = step.wings;
    if (step.wings)
      select->MakeWings(step.id);
    else
      select->MakeCharacter(step.id);
  }
  StepFrames(1);

  const Shown& e = c.shown;
  EXPECT_EQ(On(select->Play), e.play) << "Play";
  EXPECT_EQ(On(select->PlayCoin), e.locked) << "the locked car's price by Play";
  EXPECT_EQ(On(select->EquippedObject), e.equipped) << "Equipped";
  EXPECT_EQ(On(select->EquipObject), e.equip) << "Equip";
  EXPECT_EQ(On(select->BuyObject), e.buy) << "Buy";
  EXPECT_EQ(On(select->RewardVideoButton), e.video) << "Watch Video";
  EXPECT_EQ(On(select->VideoCarCoinButton), e.videoBuy) << "the video car's coin price";
  EXPECT_EQ(On(select->FreeCarButton), e.freeCar) << "Free Car";
  // Counts the drawn texts that equal the price exactly. Those with a font size of zero are left
  // out because they can't be seen.
  int prices = 0;
  for (const auto& quad : engine::testing::ScreenQuads())
    prices += quad.kind == engine::display::WidgetKind::Text && quad.fontSize > 0.0f &&
                      *c.price != '\0' && quad.text == c.price
                  ? 1
                  : 0;
  // Each control that carries a price adds one line. A locked car has two, at Buy and beside Play;
  // a video car has two, beside Play and on its coin button; locked wings have one; owned entries
  // have none.
  const int lines = (e.buy ? 1 : 0) + (e.locked ? 1 : 0) + (e.videoBuy ? 1 : 0);
  EXPECT_EQ(prices, lines) << "each shown price line reads " << c.price;
  // Marks must match the price lines in number and currency. The gem car expects two gems and no
  // coin, and the locked wings one coin and no gem.
  EXPECT_EQ(ShownMarks(select->CoinMarks), c.gems ? 0 : lines) << "a coin beside each price";
  EXPECT_EQ(ShownMarks(select->GemMarks), c.gems ? lines : 0) << "a gem beside each price";

  // The strip: its own page's, grey ticks on what is owned, the green one on the equipped.
  EXPECT_EQ(On(select->BikeScroll), wings);
  EXPECT_EQ(On(select->CharacterScrollObject), !wings);
  // Uses activeSelf and not activeInHierarchy, because one strip is hidden at any time. Its ticks
  // must be right as well, and can be checked this way whichever page is up.
  for (const auto& item : select->CharacterDataArray) {
    const CharacterData* car = CharacterData::GetDataForID(item.CharacterId);
    EXPECT_EQ(item.GreyTick.Get()->gameObject().activeSelf(), car->IsUnlocked()) << car->Name;
    // The two ticks don't exclude each other: an entry both unlocked and equipped has both
    // switched on.
    EXPECT_EQ(item.GreenTick.Get()->gameObject().activeSelf(), car->IsEquipped()) << car->Name;
  }
  for (const auto& item : select->BikeDataArray) {
    const WingsData* bike = WingsData::GetDataForID(item.BikeId);
    EXPECT_EQ(item.GreyTick.Get()->gameObject().activeSelf(), bike->IsUnlocked()) << bike->Name;
    EXPECT_EQ(item.GreenTick.Get()->gameObject().activeSelf(), bike->IsEquipped()) << bike->Name;
  }
}

//                                   play  locked equipped equip buy  video videoBuy freeCar
constexpr Shown kEquipped{true, false, true, false, false, false, false, false};
// Differs from the equipped state in just one place: Equip stands where the Equipped mark would
// be.
constexpr Shown kOwned{true, false, false, true, false, false, false, false};
// A locked car can't be played, so its price takes the place of Play and is repeated at Buy.
constexpr Shown kLockedCar{false, true, false, false, true, false, false, false};
// The ordinary Buy is off here. The coin price moves to the button beside Watch Video, and the
// opener of the free-car pop-up appears.
constexpr Shown kVideoCar{false, true, false, false, false, true, true, true};
// Unlike a locked car, locked wings leave Play switched on, so their price appears at Buy alone.
constexpr Shown kLockedWings{true, false, false, false, true, false, false, false};

// All cases but GemCar browse an entry in another state first, so a control that isn't switched
// off on the way makes the case fail.
INSTANTIATE_TEST_SUITE_P(
    Browsing, GarageStateTest,
    ::testing::Values(
        StateCase{
            "EquippedCarAfterAVideoCar", {{false, kDrifter}, {false, 0}}, kEquipped, "", false},
        StateCase{
            "OwnedCarAfterAVideoCar", {{false, kVelocity}, {false, kScrambler}}, kOwned, "", false},
        StateCase{"LockedCarAfterAnOwnedOne",
                  {{false, kScrambler}, {false, 7}},
                  kLockedCar,
                  "175,000",
                  false},
        StateCase{"GemCar", {{false, 6}}, kLockedCar, "30", true},
        StateCase{
            "VideoCarAfterAGemCar", {{false, 6}, {false, kBlanca}}, kVideoCar, "5,000", false},
        StateCase{"EquippedWingsAfterAVideoCar",
                  {{false, kDrifter}, {true, kFalcon}},
                  kEquipped,
                  "",
                  false},
        StateCase{"LockedWingsAfterALockedCar",
                  {{false, 7}, {true, kJet}},
                  kLockedWings,
                  "10,000",
                  false},
        StateCase{"OwnedWingsAfterLockedWings", {{true, kJet}, {true, 1}}, kOwned, "", false},
        StateCase{"VideoCarAfterLockedWings",
                  {{true, kJet}, {false, kFury}},
                  kVideoCar,
                  "350,000",
                  false}),
    [](const auto& p) { return std::string(p.param.name); });

// The run-over screen's Play opens the garage on the car browsed last, with that car's own
// state (a locked one offers itself, not Play); its strip's Cars page falls back to the
// equipped car, which plays.
TEST_F(GarageTest, TheRunOversPlayOpensOnTheLastBrowsedCarShowingItsOwnState) {
  MenuCharacterSelect* select = Open();
  select->MakeCharacter(kVelocity);
  ASSERT_TRUE(ClickText("Back"));
  // Starts and ends a run between the two visits, which the remembered car has to survive.
  menus->PlayGame();
  menus->DisplayLevelEndMenu();
  StepFrames(1);
  // What the run-over screen's Play does.
  menus->EndGame();
  menus->PopMenu(false);
  menus->DisplayCharacterSelect();
  StepFrames(1);
  EXPECT_EQ(select->prevCharSelected, kVelocity);
  EXPECT_TRUE(Shows("Velocity"));
  EXPECT_TRUE(Shows("Watch Video"));
  EXPECT_FALSE(Shows("Play"));
  EXPECT_FALSE(Shows("Equipped"));
  // Going to the wings and back replaces the browsed Velocity with the equipped Firestorm, so Play
  // comes back without any car being picked.
  ASSERT_TRUE(ClickText("Wings"));
  ASSERT_TRUE(ClickText("Cars"));
  EXPECT_TRUE(Shows("Firestorm"));
  EXPECT_TRUE(Shows("Play"));
  EXPECT_FALSE(Shows("Locked"));
}

// ---- the model on show ----

class GarageModelTest : public GarageTest {
 protected:
  // The models on the garage's stage, the card behind them aside.
  std::vector<engine::GameObject*> Models(MenuCharacterSelect& select) const {
    // Built afresh from the stage's children on each call, so a model left behind by a swap
    // appears as an extra entry.
    std::vector<engine::GameObject*> models;
    engine::Transform* stage = select.ModelStage.Get()->Models();
    for (int i = 0; i < stage->childCount(); ++i) {
      engine::GameObject& child = stage->GetChild(i)->gameObject();
      if (&child != select.ModelStage.Get()->Card.Get())
        models.push_back(&child);
    }
    return models;
  }
  static bool CarLoaded(int id) {
    return KVRCharaceBikeManager::Instance()->GetCharacter(id)->IsLoaded();
  }
  static bool BikeLoaded(int id) {
    return KVRCharaceBikeManager::Instance()->GetBike(id)->IsLoaded();
  }
  // Covers the ids 0 to 7. The bound has to grow with the car list, or a template left loaded
  // under a higher id would go unnoticed.
  static int CarsLoaded() {
    int n = 0;
    for (int id = 0; id < 8; ++id)
      n += CarLoaded(id) ? 1 : 0;
    return n;
  }
};

TEST_F(GarageModelTest, TheBrowsedEntrysModelIsTheOneOnShowAndBrowsingSwapsIt) {
  MenuCharacterSelect* select = Open();
  engine::GameObject* first = select->objectModel.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy());
  // The object carries the model's name, which differs from the name the player sees.
  EXPECT_EQ(first->name(), "BelAir") << "Firestorm, the equipped car";
  EXPECT_EQ(Models(*select), std::vector<engine::GameObject*>{first});
  EXPECT_TRUE(CarLoaded(0));

  select->MakeCharacter(kBlanca);
  engine::GameObject* second = select->objectModel.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "Countach2");
  // No frame is run after the pick, so the old model must have left the stage by the time
  // MakeCharacter returns.
  EXPECT_EQ(Models(*select), std::vector<engine::GameObject*>{second}) << "the first is gone";
  EXPECT_TRUE(CarLoaded(kBlanca));
  EXPECT_EQ(CarsLoaded(), 1) << "the template not in use is dropped";
  EXPECT_EQ(second->layer(), 21);

  ASSERT_TRUE(ClickText("Wings"));
  engine::GameObject* wings = select->objectModel.Get();
  ASSERT_NE(wings, nullptr);
  EXPECT_EQ(wings->name(), "Wing 5") << "Falcon, the equipped set";
  EXPECT_EQ(Models(*select), std::vector<engine::GameObject*>{wings});
  EXPECT_TRUE(BikeLoaded(kFalcon));
  // Wings go on a different layer from cars, 9 against 21, so the layer has to be set with each
  // swap between the pages.
  EXPECT_EQ(wings->layer(), 9);
  select->MakeWings(kJet);
  EXPECT_EQ(Models(*select).size(), 1u);
  EXPECT_EQ(select->objectModel.Get()->name(), "Wing 1");
  EXPECT_FALSE(BikeLoaded(kFalcon));
}

// The pick clip plays twice before the idle clip takes over. The wings have no such sequence to
// check; they turn by one degree a frame.
TEST_F(GarageModelTest, TheCarPlaysItsPickThenItsIdleAndTheWingsTurn) {
  MenuCharacterSelect* select = Open();
  auto* clips = select->objectModel.Get()->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying("Character_Picked"));
  // Ends at the first gap in the pick clip. The second play begins after that gap, hence the extra
  // step before it is checked; the limit of 200 keeps a clip that never ends from hanging the
  // test.
  ASSERT_TRUE(StepUntil([&] { return !clips->IsPlaying("Character_Picked"); }, 200));
  StepFrames(1);
  EXPECT_TRUE(clips->IsPlaying("Character_Picked")) << "once more after it first ends";
  ASSERT_TRUE(StepUntil([&] { return clips->IsPlaying("Character_Select_Screen"); }, 200));

  ASSERT_TRUE(ClickText("Wings"));
  engine::Transform& wings = select->objectModel.Get()->transform();
  // The axis and the rotation are copied before the turn, so they keep the starting pose while the
  // transform moves on.
  const engine::Vector3 up = wings.up();
  const engine::Quaternion before = wings.localRotation();
  StepFrames(10);
  // Ten frames at one degree each make 10 degrees. The angle between two rotations has no sign, so
  // the direction of the turn isn't checked.
  EXPECT_NEAR(engine::Quaternion::Angle(before, wings.localRotation()), 10.0f, 0.05f);
  EXPECT_NEAR((wings.up() - up).magnitude(), 0.0f, 1e-4f) << "about its own up axis";
}

TEST_F(GarageModelTest, TheModelGoesWithTheScreenAndBackDropsEveryTemplate) {
  MenuCharacterSelect* select = Open();
  engine::GameObject* model = select->objectModel.Get();
  ASSERT_NE(model, nullptr);
  menus->DisplayShopMenu();  // a screen pushed over the garage
  StepFrames(1);
  // Reads through the pointer taken earlier, so the covered model has to be hidden here and not
  // yet destroyed.
  EXPECT_FALSE(model->activeInHierarchy());
  menus->PopMenu();
  StepFrames(1);
  // Reads the handle again and not the old pointer, because showing the garage once more builds a
  // new model and the earlier one may be gone.
  ASSERT_NE(select->objectModel.Get(), nullptr);
  EXPECT_TRUE(select->objectModel.Get()->activeInHierarchy());
  EXPECT_EQ(Models(*select).size(), 1u) << "the show made it again, in place of the last";

  ASSERT_TRUE(ClickText("Back"));
  StepFrames(1);
  EXPECT_EQ(select->objectModel.Get(), nullptr);
  EXPECT_TRUE(Models(*select).empty());
  // Leaving with Back releases the loaded templates as well as the model, while a screen pushed on
  // top just hides the model.
  EXPECT_EQ(CarsLoaded(), 0);
  EXPECT_FALSE(BikeLoaded(kFalcon));
}

// Each wing set turns inside the preview's window, clear of its name under it, all the way
// round.
class GarageWingsTurnTest : public GarageModelTest, public ::testing::WithParamInterface<int> {};

TEST_P(GarageWingsTurnTest, TheSetTurnsInsideThePreviewClearOfItsName) {
  MenuCharacterSelect* select = Open();
  ASSERT_TRUE(ClickText("Wings"));
  select->MakeWings(GetParam());
  StepFrames(1);
  const std::string name = WingsData::GetDataForID(GetParam())->Name;
  const engine::Rect window = engine::testing::OnScreen(*select->ModelStage.Get()->Card.Get());
  const auto quads = engine::testing::ScreenQuads();
  // Finds the label by its widget and not by its text, so the same name drawn elsewhere can't be
  // taken for it.
  const auto label = std::find_if(quads.begin(), quads.end(), [&](const auto& q) {
    return q.widget == select->SelectedName.Get();
  });
  ASSERT_NE(label, quads.end());
  EXPECT_EQ(label->text, name);
  // Takes the label's y as the middle of its text, so half the font size above it is the top: at
  // size 40 that is y plus 20. The y axis points up, which makes the wings' y their lower edge.
  const float nameTop = label->rect.y + label->fontSize * 0.5f;  // its glyphs' top
  // Samples a full turn at 36 angles. Each pass ends with ten frames, which turn the set by ten
  // degrees, so the angle in the message matches the pose measured.
  for (int degrees = 0; degrees < 360; degrees += 10) {
    const engine::Rect wings = engine::testing::OnScreen(*select->objectModel.Get());
    EXPECT_TRUE(engine::testing::Inside(wings, window))
        << name << " at " << degrees << " degrees: " << wings << " in " << window;
    EXPECT_GE(wings.y, nameTop) << name << " at " << degrees << " degrees: " << wings;
    StepFrames(10);
  }
}

// Range leaves out its upper bound, so this runs ids 0 to 4. The names are looked up when gtest
// registers the tests, before any SetUp, so the wings data must be readable by then.
INSTANTIATE_TEST_SUITE_P(Sets, GarageWingsTurnTest, ::testing::Range(0, 5),
                         [](const auto& p) { return WingsData::GetDataForID(p.param)->Name; });

}  // namespace
