/*
 * Lets the player browse cars and bikes on two strips, see the chosen one as a model, and equip
 * it, buy it or earn it with videos. A scroll, an arrow or a direct press ends in MakeCharacter or
 * MakeWings, which swap the model, remember the id in prevCharSelected or prevWingSelected and
 * refresh the buttons. Equipping and buying then act on that remembered id, and wingSelection
 * decides which of the two pages they serve. Prices carry their currency in the sign: zero or more
 * is coins, below zero is gems.
 */
#include "menus/MenuCharacterSelect.h"

#include <cmath>
#include <cstdlib>

#include "foundation/logging/EditorDebug.h"
#include "menus/MenuFreeRewards.h"
#include "menus/MenuModels.h"
#include "menus/MenuMotion.h"
#include "menus/NMenuManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/animation/Animation.h"
#include "platform/text/NumberText.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "services/analytics/FireBaseController.h"
#include "services/popups/ButtonWiring.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/WingsData.h"

MenuCharacterSelect* MenuCharacterSelect::Instance = nullptr;
MenuCharacterSelect* MenuCharacterSelect::menuCharacterSelect = nullptr;

namespace {

using engine::text::FormatGrouped;

constexpr const char* kPickedClip = "Character_Picked";
constexpr const char* kSelectClip = "Character_Select_Screen";
// Where the models stand on the stage, in its units.
constexpr engine::Vector3 kCarPlace{-0.017f, -0.279f, 0.0f};
constexpr float kCarScale = 0.65f;
constexpr float kCarTurn = 150.0f;
constexpr engine::Vector3 kBikeTurn{30.0f, 180.0f, 180.0f};
// Under half the car's: the wing sets span two to three car lengths, so at the car's
// scale the widest would run off the screen as it turns.
constexpr float kBikeScale = 0.28f;
// A quarter unit above the holder for a set at seven tenths, and as much less as the set
// is drawn smaller: a set raised the full quarter at its smaller size turns its tips out
// of the top of the preview.
constexpr engine::Vector3 kBikePlace{0.0f, 0.25f * kBikeScale / 0.7f, 0.0f};

// The catalogue of a strip, by id, as the stepping reads it.
struct StripEntry {
  int id;
  // Counted from 0: MoveScroll puts place 0 at the left end of the scroll range and place n - 1 at
  // the right end.
  int pos;
};

// Copies either catalogue into one shape, so that MoveScroll needs a single search for cars and
// bikes. The order of the result does not matter, as entries are found by id or by place.
std::vector<StripEntry> StripOf(bool wings) {
  std::vector<StripEntry> entries;
  if (wings) {
    for (const WingsData* entry : WingsData::BikeDataList)
      entries.push_back({entry->CharacterId, entry->PosOnBar});
  } else {
    for (const CharacterData* entry : CharacterData::CharacterDataList)
      entries.push_back({entry->CharacterId, entry->PosOnBar});
  }
  return entries;
}

}  // namespace

// ---- the strip ----

void CharacterScroll::Start() {
  if (engine::ScrollArea2D* area = scrollableArea.Get()) {
    // The first scroll event is compared with this value, so it has to be the strip's real
    // starting place and not zero.
    prevPosition = area->Value();
    engine::Handle<CharacterScroll> self(this);
    scrollToken_ = area->OnScroll += [self](engine::ScrollArea2D* a) {
      if (CharacterScroll* s = self.Get())
        s->OnScroll(a);
    };
  }
}

void CharacterScroll::OnEnable() {
  engine::Handle<CharacterScroll> self(this);
  if (auto* left = scrollLeft.Get())
    leftToken_ = left->onTouchUpInside += [self](auto*, const auto&) {
      if (CharacterScroll* s = self.Get())
        s->ScrollLeftOnClick();
    };
  if (auto* right = scrollRight.Get())
    rightToken_ = right->onTouchUpInside += [self](auto*, const auto&) {
      if (CharacterScroll* s = self.Get())
        s->ScrollRightOnClick();
    };
}

// Takes back what OnEnable subscribed. Without this a strip switched off and on again would answer
// one arrow press twice, and so step two entries.
void CharacterScroll::OnDisable() {
  if (auto* left = scrollLeft.Get())
    left->onTouchUpInside.Unsubscribe(leftToken_);
  if (auto* right = scrollRight.Get())
    right->onTouchUpInside.Unsubscribe(rightToken_);
  leftToken_ = rightToken_ = 0;
}

// Turns a distance in content units into a share of the scroll range. With content 3.0 long and a
// window of 1.8 there is 1.2 of room, so an amount of 0.3 gives 0.25.
float CharacterScroll::ScrollStep(float amount) const {
  // A strip whose content fits its window has nowhere to go.
  const float room = ContentLength - VisibleAreaLength;
  return room > 0.0f ? amount / room : 0.0f;
}

void CharacterScroll::Arrow(bool right) {
  if (engine::ScrollArea2D* area = scrollableArea.Get())
    area->SetValue(area->Value() + ScrollStep(right ? 0.3f : -0.3f), false);
  // When the selection finds a neighbour, MoveScroll sets the scroll value again from that
  // neighbour's place, so the nudge above lasts only where there is none.
  CheckSelection(right);
}

void CharacterScroll::ScrollLeftOnClick() {
  Arrow(false);
}

void CharacterScroll::ScrollRightOnClick() {
  Arrow(true);
}

void CharacterScroll::OnScroll(engine::ScrollArea2D* area) {
  if (area == nullptr)
    return;
  const float value = area->Value();
  // The range is cut into eighths, and the selection steps only when the value enters another one:
  // from 0.12 (0.96, cut to 0) to 0.13 (1.04, cut to 1) is a step to the right, while from 0.13 to
  // 0.20 is none. A jump over several eighths in one event still moves the selection by a single
  // entry.
  const bool crossed = static_cast<int>(prevPosition * 8.0f) != static_cast<int>(value * 8.0f);
  if (crossed && value > prevPosition)
    CheckSelection(true);
  else if (crossed && value < prevPosition)
    CheckSelection(false);
  prevPosition = value;
}

void CharacterScroll::CheckSelection(bool right) {
  if (menuCharacterSelect == nullptr)
    return;
  // The menu holds the browsed id, which direct presses change too, so it is fetched anew before
  // each step.
  prevSelected =
      wingSelection ? menuCharacterSelect->prevWingSelected : menuCharacterSelect->prevCharSelected;
  // With no neighbour on that side the same id comes back, and the menu then handles it as a
  // second pick of the entry already shown.
  const int id = MoveScroll(right);
  if (wingSelection)
    menuCharacterSelect->MakeWings(id);
  else
    menuCharacterSelect->MakeCharacter(id);
}

// Finds the entry one place to the left or right of prevSelected, scrolls the strip to it and
// returns its id. In a strip of five, going right from place 1 finds place 2 and sets the scroll
// value to 2 / 4 = 0.5. Past either end no entry has the wanted place, so the current id is
// returned and the strip is left where it is.
int CharacterScroll::MoveScroll(bool right) {
  const std::vector<StripEntry> strip = StripOf(wingSelection);
  const int n = static_cast<int>(strip.size());
  // An id that is not in the strip is treated as standing at place 0.
  int p = 0;
  for (const StripEntry& entry : strip) {
    if (entry.id == prevSelected)
      p = entry.pos;
  }
  // The guards test the id, not the place on the bar (so the left arrow from an entry
  // with id 0 stays put wherever it sits).
  if (right && prevSelected >= n)
    return prevSelected;
  if (!right && prevSelected < 1)
    return prevSelected;
  const int step = right ? 1 : -1;
  for (const StripEntry& entry : strip) {
    if (entry.pos != p + step)
      continue;
    // A strip of one entry has no second place to scroll to.
    if (engine::ScrollArea2D* area = scrollableArea.Get(); area != nullptr && n > 1)
      area->SetValue(static_cast<float>(p + step) / static_cast<float>(n - 1), false);
    return entry.id;
  }
  return prevSelected;
}

// ---- the menu ----

void MenuCharacterSelect::Awake() {
  Instance = this;
  menuCharacterSelect = this;
}

void MenuCharacterSelect::OnDestroy() {
  // Each pointer is cleared only while it still names this menu, so a newer menu that has already
  // taken over in Awake stays registered.
  if (Instance == this)
    Instance = nullptr;
  if (menuCharacterSelect == this)
    menuCharacterSelect = nullptr;
}

void MenuCharacterSelect::Start() {
  PopUps::OnClick(Gems, this, &MenuCharacterSelect::GemButtonOnClick);
  PopUps::OnClick(Coins, this, &MenuCharacterSelect::CoinButtonOnClick);
  PopUps::OnClick(BackButton, this, &MenuCharacterSelect::BackButtonOnClick);
  PopUps::OnClick(Characters, this, &MenuCharacterSelect::CharactersOnClick);
  PopUps::OnClick(Bikes, this, &MenuCharacterSelect::BikesOnClick);
  PopUps::OnClick(VideoCarCoinButton, this, &MenuCharacterSelect::TryBuy);
  PopUps::OnClick(RewardVideoButton, this, &MenuCharacterSelect::WatchAd);
  PopUps::OnClick(EquipButton, this, &MenuCharacterSelect::EquipButtonPress);
  PopUps::OnClick(Play, this, &MenuCharacterSelect::PlayOnClick);
  engine::Handle<MenuCharacterSelect> self(this);
  // The id is copied into each callback, because item is gone once the loop ends, and the menu is
  // reached through a handle in case a button outlives it.
  for (const CharacterSelectCharacterData& item : CharacterDataArray) {
    if (auto* button = item.CharacterButton.Get())
      button->onTouchUpInside += [self, id = item.CharacterId](auto*, const auto&) {
        if (MenuCharacterSelect* menu = self.Get())
          menu->MakeCharacter(id);
      };
  }
  for (const CharacterSelectBikeData& item : BikeDataArray) {
    if (auto* button = item.BikeButton.Get())
      button->onTouchUpInside += [self, id = item.BikeId](auto*, const auto&) {
        if (MenuCharacterSelect* menu = self.Get())
          menu->MakeWings(id);
      };
  }
}

// An empty handle is skipped here and in both SetOn forms, so the methods below can set each
// label, object and button without checking which ones the scene provides.
void MenuCharacterSelect::SetText(const TextHandle& text, const std::string& value) {
  if (engine::TextMesh2D* mesh = text.Get())
    mesh->SetText(value);
}

void MenuCharacterSelect::SetOn(const ObjectHandle& object, bool on) {
  if (engine::GameObject* go = object.Get())
    go->SetActive(on);
}

void MenuCharacterSelect::SetOn(const ButtonHandle& button, bool on) {
  if (engine::ui::ButtonEventHandler* b = button.Get())
    b->gameObject().SetActive(on);
}

void MenuCharacterSelect::RefreshBalances() {
  SetText(CoinsText, FormatGrouped(GameData::CoinsToSpend()));
  SetText(GemsText, FormatGrouped(GameData::GemsToSpend));
}

void MenuCharacterSelect::Show() {
  IMenu::Show();
  NormalShow();
}

// Each page shows its own strip and the button that leads to the other page. Call this before
// making a model: EquipOnPress and Update go by wingSelection, and a repeated pick reaches
// EquipOnPress from inside MakeCharacter or MakeWings.
void MenuCharacterSelect::ShowPage(bool wings) {
  SetOn(BikeScroll, wings);
  SetOn(CharacterScrollObject, !wings);
  SetOn(Bikes, !wings);
  SetOn(Characters, wings);
  wingSelection = wings;
  SetText(MenuTitle, wings ? "Select your bike" : "Select your character");
}

void MenuCharacterSelect::NormalShow() {
  RefreshBalances();
  ShowPage(false);
  // A value of -1 means nothing has been browsed yet, so the saved choice is taken. On later shows
  // the ids keep what was browsed last, even if it was not equipped.
  if (prevCharSelected == -1)
    prevCharSelected = PlayerData::CharacterSelected();
  if (prevWingSelected == -1)
    prevWingSelected = PlayerData::BikeSelected();
  if (prevGliderSelected == -1)
    prevGliderSelected = PlayerData::GliderSelected();
  MakeCharacter(prevCharSelected);
  InitScroll();
  CheckOwnedTicks();
}

void MenuCharacterSelect::CharactersOnClick() {
  ShowPage(false);
  // A locked car left in the browser is not shown again when the player returns to this page; the
  // equipped one is shown instead. The max turns the unset -1 into id 0 for the lookup.
  const int browsed = std::max(prevCharSelected, 0);
  const CharacterData* entry = CharacterData::GetDataForID(browsed);
  MakeCharacter(entry != nullptr && entry->IsUnlocked() ? browsed
                                                        : PlayerData::CharacterSelected());
}

void MenuCharacterSelect::BikesOnClick() {
  ShowPage(true);
  const int browsed = std::max(prevWingSelected, 0);
  const WingsData* entry = WingsData::GetDataForID(browsed);
  // Returning to an unlocked bike that was browsed before passes the same id again, so MakeWings
  // takes its repeat branch and equips it.
  MakeWings(entry != nullptr && entry->IsUnlocked() ? browsed : PlayerData::BikeSelected());
}

// Scrolls both strips to the browsed entries, at 0.3 content units a place beyond the second.
// Place 5 asks for (5 - 2) * 0.3 = 0.9 units from the left, and places 0 to 2 leave the strip at
// its start.
void MenuCharacterSelect::InitScroll() {
  const auto place = [](const engine::Handle<CharacterScroll>& strip, int pos) {
    CharacterScroll* scroll = strip.Get();
    if (scroll == nullptr)
      return;
    if (engine::ScrollArea2D* area = scroll->scrollableArea.Get()) {
      area->SetValue(scroll->ScrollStep(std::max(0.0f, (pos - 2) * 0.3f)), false);
      // Keeps OnScroll from taking this jump for a player's scroll when it compares the next
      // value.
      scroll->prevPosition = area->Value();
    }
  };
  if (const CharacterData* car = CharacterData::GetDataForID(prevCharSelected))
    place(ScrollAreaCharacter, car->PosOnBar);
  if (const WingsData* bike = WingsData::GetDataForID(prevWingSelected))
    place(ScrollAreaBike, bike->PosOnBar);
}

engine::GameObject* MenuCharacterSelect::MakeModel(bool wings, int id) {
  MenuModelStage* stage = ModelStage.Get();
  engine::Transform* parent = stage != nullptr ? stage->Models() : nullptr;
  engine::GameObject* model =
      wings ? MenuModels::MakeBike(id, parent) : MenuModels::MakeCar(id, parent);
  // Stored even when no model could be built, so Update sees an empty handle and not the model
  // dropped before.
  objectModel = model;
  if (stage != nullptr)
    stage->Place();
  return model;
}

// Shows a car and makes it the browsed one. An unknown id returns before anything is dropped, so
// the current model and buttons stay as they were. Picking the browsed car again counts as an
// equip press only if it is also the saved one.
void MenuCharacterSelect::MakeCharacter(int id) {
  if (CharacterData::GetDataForID(id) == nullptr) {
    TWUtils::EditorDebug::LogWarning("MenuCharacterSelect: no car " + std::to_string(id));
    return;
  }
  MenuModels::Drop(objectModel);
  if (id != prevCharSelected) {
    if (KVRCharaceBikeManager* models = KVRCharaceBikeManager::Instance())
      models->ClearCharacters();
    // Must be set before SetEquipText below, because CarLocked looks the car up by this field and
    // not by the id passed along.
    prevCharSelected = id;
  } else if (id == PlayerData::CharacterSelected()) {
    EquipOnPress(true);
  }
  if (engine::GameObject* model = MakeModel(false, id)) {
    engine::Transform& t = model->transform();
    t.SetLocalScale({kCarScale, kCarScale, kCarScale});
    t.SetLocalRotation(engine::Quaternion::identity());
    t.Rotate({0.0f, kCarTurn, 0.0f});
    t.SetLocalPosition(kCarPlace);
    if (auto* animation = model->GetComponent<engine::Animation>())
      animation->Play(kPickedClip);
    // Lets Update run the picked clip one more time before it changes to the select clip.
    justStartedIdle = true;
    MenuModels::MoveToLayer(t, MenuModels::kCarLayer);
  }
  SetEquipText(id, true);
}

void MenuCharacterSelect::MakeWings(int id) {
  const WingsData* entry = WingsData::GetDataForID(id);
  if (entry == nullptr) {
    TWUtils::EditorDebug::LogWarning("MenuCharacterSelect: no bike " + std::to_string(id));
    return;
  }
  SetEquipText(id, false);
  MenuModels::Drop(objectModel);
  if (id == prevWingSelected) {
    // A second pick of the same bike equips it if it is unlocked. The true marks it as a repeated
    // pick, which WingsEquip never turns into a purchase.
    EquipOnPress(true);
  } else {
    if (KVRCharaceBikeManager* models = KVRCharaceBikeManager::Instance())
      models->ClearBikes();
    prevWingSelected = id;
  }
  SetText(SelectedName, entry->Name);
  // Ids above 4 leave the glider as it was: browsing bike 3 and then bike 7 keeps glider 3.
  if (id >= 0 && id <= 4)
    prevGliderSelected = id;  // the glider follows the bike
  if (engine::GameObject* model = MakeModel(true, id)) {
    engine::Transform& t = model->transform();
    t.SetLocalPosition(kBikePlace);
    t.SetLocalEulerAngles(kBikeTurn);
    t.SetLocalScale({kBikeScale, kBikeScale, kBikeScale});
    // The first two children of a set are hidden in this preview; the childCount test covers
    // models that have fewer.
    for (int i = 0; i < 2 && i < t.childCount(); ++i)
      t.GetChild(i)->gameObject().SetActive(false);
    MenuModels::MoveToLayer(t, MenuModels::kBikeLayer);
  }
}

void MenuCharacterSelect::Update() {
  engine::GameObject* model = objectModel.Get();
  if (model == nullptr || !IsPanelShowing())
    return;
  if (wingSelection) {
    model->transform().Rotate({0.0f, 1.0f, 0.0f});
    return;
  }
  auto* animation = model->GetComponent<engine::Animation>();
  if (animation == nullptr || animation->isPlaying())
    return;
  // Each time the running clip ends this picks the next one: the picked clip once after a new car,
  // then the select clip from there on.
  if (justStartedIdle) {
    animation->Play(kPickedClip);
    justStartedIdle = false;
  } else {
    animation->Play(kSelectClip);
  }
}

void MenuCharacterSelect::SetEquipText(int id, bool fromCharacter) {
  // CarLocked hides this button for cars that are earned by videos, so it has to come back on
  // before the next entry is judged.
  SetOn(EquipButton, true);
  if (fromCharacter) {
    const CharacterData* car = CharacterData::GetDataForID(id);
    if (car == nullptr)
      return;
    SetText(SelectedName, car->Name);
    if (car->IsEquipped()) {
      ObjectIsEquipped();
      CarUnlocked();
    } else if (car->IsUnlocked()) {
      ObjectIsUnlocked();
      CarUnlocked();
    } else {
      SetOn(EquipButton, true);
      // The order matters: ObjectLocked sets up a plain purchase, with the buy mark on and the
      // video button off, and CarLocked then changes that for a car with videos. The other way
      // round, the video button would end up hidden and the buy mark shown.
      ObjectLocked(car->Price[0]);
      CarLocked(car->Price[0]);
    }
  } else {
    const WingsData* bike = WingsData::GetDataForID(id);
    if (bike == nullptr)
      return;
    // The play area and the video offers belong to the cars: on this page the run starts
    // with the equipped car, and nothing of the last browsed car stays on screen.
    SetOn(PlayCoin, false);
    SetOn(Play, true);
    SetOn(VideoCarCoinButton, false);
    SetOn(FreeCarButton, false);
    SetText(SelectedName, bike->Name);
    if (bike->IsEquipped())
      ObjectIsEquipped();
    else if (bike->IsUnlocked())
      ObjectIsUnlocked();
    else
      ObjectLocked(bike->Price);
  }
  // Runs last, so the second label copies the price that ObjectLocked may just have written.
  if (PriceOrEquipped.Get() != nullptr)
    SetText(PriceOrEquipped2, PriceOrEquipped.Get()->text());
}

void MenuCharacterSelect::ObjectIsEquipped() {
  SetOn(EquipObject, false);
  SetOn(EquippedObject, true);
  SetOn(BuyObject, false);
  SetOn(RewardVideoButton, false);
}

void MenuCharacterSelect::ObjectIsUnlocked() {
  SetText(EquipText, "Equip");
  SetText(EquipText2, "Equip");
  SetOn(EquipObject, true);
  SetOn(EquippedObject, false);
  SetOn(BuyObject, false);
  SetOn(RewardVideoButton, false);
}

void MenuCharacterSelect::ObjectLocked(int price) {
  SetOn(PlayCoin, false);
  SetText(PriceOrEquipped, FormatGrouped(std::abs(price)));
  UpdateCoinCostText(price);  // and the currency marks
  SetOn(EquipObject, false);
  SetOn(EquippedObject, false);
  SetOn(RewardVideoButton, false);
  SetOn(BuyObject, true);
}

void MenuCharacterSelect::CarUnlocked() {
  SetOn(Play, true);
  SetOn(PlayCoin, false);  // the price of a locked car browsed before
  SetOn(VideoCarCoinButton, false);
  SetOn(RewardVideoButton, false);
  SetOn(FreeCarButton, false);
}

// Adds what only cars have to the locked state. A car with VideosToUnlock above zero shows its
// progress, such as 1/3, with the video button and the separate coin button in place of the usual
// buy and equip ones. In either case the priced play button replaces the free one.
void MenuCharacterSelect::CarLocked(int price) {
  UpdateCoinCostText(price);
  CharacterData* car = CharacterData::GetDataForID(prevCharSelected);
  if (car == nullptr || car->VideosToUnlock <= 0) {
    SetOn(RewardVideoButton, false);
    SetOn(VideoCarCoinButton, false);
  } else {
    SetText(RewardedCarVideoText,
            std::to_string(car->VideosWatched()) + "/" + std::to_string(car->VideosToUnlock));
    SetOn(RewardVideoButton, true);
    SetOn(VideoCarCoinButton, true);
    SetOn(BuyObject, false);
    SetOn(EquipButton, false);
  }
  SetOn(FreeCarButton, MenuFreeCharacterPopup::OffersCar(car));
  SetOn(Play, false);
  SetOn(PlayCoin, true);
}

void MenuCharacterSelect::UpdateCoinCostText(int price) {
  // The amount without its sign; the mark beside it tells coins from gems.
  for (const TextHandle& text : PlayCoinText)
    SetText(text, FormatGrouped(std::abs(price)));
  ShowCurrency(price);
}

// A price of -50 is shown as 50 with the gem marks on and the coin marks off; a price of 0 counts
// as coins.
void MenuCharacterSelect::ShowCurrency(int price) {
  for (const ObjectHandle& mark : CoinMarks)
    SetOn(mark, price >= 0);
  for (const ObjectHandle& mark : GemMarks)
    SetOn(mark, price < 0);
}

// Also switches a tick on: the item with this id gets the green tick and the others lose theirs.
// An id that no item has clears them all.
void MenuCharacterSelect::DeactivateCharacterTicks(int id) {
  for (const CharacterSelectCharacterData& item : CharacterDataArray) {
    if (engine::Sprite2D* tick = item.GreenTick.Get())
      tick->gameObject().SetActive(item.CharacterId == id);
  }
}

void MenuCharacterSelect::DeactivateBikeTicks(int id) {
  for (const CharacterSelectBikeData& item : BikeDataArray) {
    if (engine::Sprite2D* tick = item.GreenTick.Get())
      tick->gameObject().SetActive(item.BikeId == id);
  }
}

// Grey ticks mark what is unlocked, green ones the saved choice. Call it after an unlock has been
// recorded, or the new item gets no grey tick.
void MenuCharacterSelect::CheckOwnedTicks() {
  for (const CharacterSelectCharacterData& item : CharacterDataArray) {
    const CharacterData* car = CharacterData::GetDataForID(item.CharacterId);
    if (engine::Sprite2D* tick = item.GreyTick.Get())
      tick->gameObject().SetActive(car != nullptr && car->IsUnlocked());
  }
  for (const CharacterSelectBikeData& item : BikeDataArray) {
    const WingsData* bike = WingsData::GetDataForID(item.BikeId);
    if (engine::Sprite2D* tick = item.GreyTick.Get())
      tick->gameObject().SetActive(bike != nullptr && bike->IsUnlocked());
  }
  DeactivateCharacterTicks(PlayerData::CharacterSelected());
  DeactivateBikeTicks(PlayerData::BikeSelected());
}

void MenuCharacterSelect::EquipOnPress(bool fromDoubleClick) {
  if (wingSelection)
    WingsEquip(fromDoubleClick);
  else
    CharacterEquip();
  // Either branch may have spent coins or gems, so the balances are written again afterwards.
  RefreshBalances();
}

void MenuCharacterSelect::CharacterEquip() {
  const CharacterData* car = CharacterData::GetDataForID(prevCharSelected);
  if (car == nullptr)
    return;
  if (car->IsEquipped() || car->IsUnlocked()) {
    // Read before the new choice is saved, so it takes the car that was selected until now.
    GameData::CharacterUsedOnRun = PlayerData::CharacterSelected();
    PlayerData::SetCharacterSelected(prevCharSelected);
    DeactivateCharacterTicks(prevCharSelected);
  } else {
    TryBuy();
  }
  SetEquipText(prevCharSelected, true);
}

// Takes the price from the running balance and saves the result. A price of -30 with 100 gems
// leaves 70 gems; a price of 30 takes coins. It does not test the balance, so CanAfford must have
// agreed first.
void MenuCharacterSelect::Pay(int price) {
  if (price < 0) {
    GameData::GemsToSpend -= -price;
    PlayerData::SetGems(GameData::GemsToSpend);
  } else {
    GameData::SetCoinsToSpend(GameData::CoinsToSpend() - price);
    PlayerData::SetCoins(GameData::CoinsToSpend());
  }
}

void MenuCharacterSelect::TryBuy() {
  const CharacterData* car = CharacterData::GetDataForID(prevCharSelected);
  // The coin button of a video car calls this directly, without passing CharacterEquip, so the
  // test that stops a second payment has to be here.
  if (car == nullptr || car->IsUnlocked())
    return;
  if (!CanAfford(true, static_cast<float>(car->Price[0])))
    return;
  // The balance first: the unlock's flush then makes both durable together, and a
  // kill before it leaves the car locked and the money where it was.
  Pay(car->Price[0]);
  SelectCharacter();
  SetOn(Play, true);
  SetOn(VideoCarCoinButton, false);
  SetOn(RewardVideoButton, false);
}

// The shared end of a purchase and of the last video: it records the browsed car as selected and
// unlocked, updates the ticks and opens the reward menu. It takes no payment, so a buying caller
// must have called Pay already.
void MenuCharacterSelect::SelectCharacter() {
  const CharacterData* car = CharacterData::GetDataForID(prevCharSelected);
  if (car == nullptr)
    return;
  engine::AnalyticsService::LogEvent("Purchase", "Character", car->Name);
  PlayerData::SetCharacterSelected(prevCharSelected);
  car->UnlockAndSelect();
  CheckOwnedTicks();
  DeactivateCharacterTicks(prevCharSelected);
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->DisplayMenuCarUnlockReward();
}

void MenuCharacterSelect::WingsEquip(bool fromDoubleClick) {
  const WingsData* bike = WingsData::GetDataForID(prevWingSelected);
  if (bike == nullptr)
    return;
  // Saves the bike together with its glider, so the two choices stay paired whether the bike was
  // owned or has just been bought.
  const auto select = [this] {
    PlayerData::SetBikeSelected(prevWingSelected);
    PlayerData::SetGliderSelected(prevGliderSelected);
    DeactivateBikeTicks(prevWingSelected);
  };
  if (bike->IsEquipped() || bike->IsUnlocked()) {
    select();
  } else if (!fromDoubleClick && CanAfford(true, static_cast<float>(bike->Price))) {
    engine::AnalyticsService::LogEvent("Purchase", "Bike", bike->Name);
    Achievements::AddProgressToAchievements(AchievementType::BuyBike, 1.0f);
    Pay(bike->Price);  // before the unlock's flush, as for the cars
    select();
    bike->UnlockAndSelect();
    CheckOwnedTicks();
  }
  SetEquipText(prevWingSelected, false);
}

// Tells whether the balance covers the price and, if not, opens the offer for the missing
// currency, so call it only when the player means to pay. A negative price overrides coinNotGem:
// with true and -30 it compares 30 with the gems. A balance equal to the price is enough.
bool MenuCharacterSelect::CanAfford(bool coinNotGem, float price) {
  bool gems = !coinNotGem;
  if (price < 0.0f) {
    price = -price;
    gems = true;
  }
  const float balance = static_cast<float>(gems ? GameData::GemsToSpend : GameData::CoinsToSpend());
  if (price <= balance)
    return true;
  if (gems)
    GemButtonOnClick();
  else
    CoinButtonOnClick();
  return false;
}

void MenuCharacterSelect::WatchAd() {
  if (!NMenuManager::ShowRewardVideo)
    return;
  // The video's result can arrive after this menu is gone, so the callback goes through a handle.
  engine::Handle<MenuCharacterSelect> self(this);
  NMenuManager::ShowRewardVideo([self](bool shown) {
    if (MenuCharacterSelect* menu = self.Get())
      menu->CarVideoCallback(shown);
  });
}

void MenuCharacterSelect::CarVideoCallback(bool shown) {
  if (!shown)
    return;
  CharacterData* car = CharacterData::GetDataForID(prevCharSelected);
  // The state is checked when the result arrives and not when the video began, so a car unlocked
  // in the meantime is not unlocked a second time.
  if (car == nullptr || car->VideosToUnlock <= 0 || car->IsUnlocked())
    return;
  CharacterData::VideoWatched(prevCharSelected);
  // Read after VideoWatched, so the label, the unlock test and the logged event all use the count
  // that includes this video. With three needed, a count of 2 shows 2/3 and a count of 3 unlocks
  // the car.
  const int watched = car->VideosWatched();
  if (watched < car->VideosToUnlock) {
    SetText(RewardedCarVideoText,
            std::to_string(watched) + "/" + std::to_string(car->VideosToUnlock));
  } else {
    SetOn(Play, true);
    SetOn(VideoCarCoinButton, false);
    SetOn(RewardVideoButton, false);
    SelectCharacter();
    SetEquipText(prevCharSelected, true);
  }
  FireBaseController::Instance()->LogEvent(
      "Car_Unlock", car->Name + " " + std::to_string(car->VideosToUnlock), std::to_string(watched));
}

void MenuCharacterSelect::CoinButtonOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
}

void MenuCharacterSelect::GemButtonOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::gem);
}

void MenuCharacterSelect::AnimatedHide(const std::function<void()>& finish) {
  m_Animating = true;
  m_Animating = false;
  if (finish)
    finish();
}

void MenuCharacterSelect::PlayOnClick() {
  MenuMotion::PlayBongo();
  AnimatedHide([] {
    if (NMenuManager* manager = NMenuManager::Manager) {
      // PopMenu removes the top menu, so it comes first, while this menu is still the one on top.
      manager->PopMenu(false);
      manager->RestartGame();
      manager->DisplayPlayMenu();
    }
  });
}

void MenuCharacterSelect::BackButtonOnClick() {
  if (KVRCharaceBikeManager* models = KVRCharaceBikeManager::Instance())
    models->DestroyAll();
  if (m_Animating)
    return;
  // A bare this is enough here because AnimatedHide runs the callback before it returns. If the
  // hide ever finished later, this would need a handle, as in WatchAd.
  AnimatedHide([this] {
    MenuModels::Drop(objectModel);
    if (NMenuManager* manager = NMenuManager::Manager) {
      manager->PopMenu();
      manager->ClearToMainMenu();
    }
  });
}
