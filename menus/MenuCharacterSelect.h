#pragma once
// The garage: two pages, the cars and the wing sets (the code calls them characters and
// bikes), each a strip of catalogue entries. The player browses an entry, equips an
// owned one, buys a locked one for coins or gems, or earns one of the video cars by
// watching rewarded videos. A bought or earned car opens the new-car showcase. Play
// starts a run from here; back returns to the main menu.
//
// A purchase takes the price and writes the balance before the unlock and its one
// flush, so a kill between the two can lose the item but never gives it away.

#include <functional>
#include <string>
#include <vector>

#include "menus/IMenu.h"
#include "menus/MenuModelStage.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/ScrollArea2D.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"

class MenuCharacterSelect;

// The strip component, one on each strip: turns its arrows and the scrolling of the
// strip into a step to the neighbouring entry by place on the bar.
class CharacterScroll : public engine::Component {
 public:
  engine::Handle<engine::ScrollArea2D> scrollableArea;
  engine::Handle<engine::ui::ButtonEventHandler> scrollLeft, scrollRight;
  bool wingSelection = false;
  MenuCharacterSelect* menuCharacterSelect = nullptr;
  int prevSelected = 0;
  float prevPosition = 0.0f;
  // The strip's lengths in its own units; equal lengths mean nothing to scroll.
  float ContentLength = 1.0f;
  float VisibleAreaLength = 1.0f;

  void OnScroll(engine::ScrollArea2D* area);
  void ScrollLeftOnClick();
  void ScrollRightOnClick();
  void CheckSelection(bool right);
  int MoveScroll(bool right);
  // The strip value for a step of `amount`; 0 when the strip cannot scroll.
  float ScrollStep(float amount) const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Arrow(bool right);
  engine::EventToken leftToken_ = 0, rightToken_ = 0, scrollToken_ = 0;
};

class MenuCharacterSelect : public IMenu {
 public:
  using ButtonHandle = engine::Handle<engine::ui::ButtonEventHandler>;
  using ObjectHandle = engine::Handle<engine::GameObject>;
  using TextHandle = engine::Handle<engine::TextMesh2D>;

  struct CharacterSelectCharacterData {
    engine::Handle<engine::Sprite2D> CharacterSprite, GreenTick, GreyTick;
    int CharacterId = 0;
    ButtonHandle CharacterButton;
  };
  struct CharacterSelectBikeData {
    engine::Handle<engine::Sprite2D> BikeSprite, GreenTick, GreyTick;
    int BikeId = 0;
    ButtonHandle BikeButton;
  };

  static MenuCharacterSelect* Instance;
  static MenuCharacterSelect* menuCharacterSelect;

  std::vector<CharacterSelectCharacterData> CharacterDataArray;
  std::vector<CharacterSelectBikeData> BikeDataArray;
  bool m_Animating = false;
  engine::Handle<CharacterScroll> ScrollAreaBike, ScrollAreaCharacter;

  ButtonHandle BackButton, EquipButton, Gems, Coins, Bikes, Characters, Play, VideoCarCoinButton,
      RewardVideoButton;
  ObjectHandle BikeScroll, CharacterScrollObject, CharacterBikeHolder, EquipObject, EquippedObject,
      BuyObject, PlayCoin;
  TextHandle MenuTitle, SelectedName, PriceOrEquipped, PriceOrEquipped2, CoinsText, GemsText,
      EquipText, EquipText2, RewardedCarVideoText;
  std::vector<TextHandle> PlayCoinText;
  // The currency marks beside the prices: a coin beside a price of 0 or more, a gem beside
  // a negative one.
  std::vector<ObjectHandle> CoinMarks, GemMarks;
  // The scene's opener of the free-car pop-up: shown only for a locked car that can be
  // earned with videos, on the car page.
  ButtonHandle FreeCarButton;

  // Where the browsed entry's model stands: the stage under CharacterBikeHolder.
  engine::Handle<MenuModelStage> ModelStage;

  // The entries browsed; kept from show to show until the game closes.
  int prevCharSelected = -1;
  int prevWingSelected = -1;
  int prevGliderSelected = -1;
  bool wingSelection = false;
  // The browsed entry's model, owned here: one at a time, destroyed before the next.
  engine::Handle<engine::GameObject> objectModel;
  bool justStartedIdle = false;

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }

  void NormalShow();
  void CharactersOnClick();
  void BikesOnClick();
  void InitScroll();
  void MakeCharacter(int id);
  void MakeWings(int id);
  void EquipOnPress(bool fromDoubleClick);
  void EquipButtonPress() { EquipOnPress(false); }
  void CharacterEquip();
  void WingsEquip(bool fromDoubleClick);
  void TryBuy();
  void SelectCharacter();
  bool CanAfford(bool coinNotGem, float price);
  void SetEquipText(int id, bool fromCharacter);
  void ObjectIsEquipped();
  void ObjectIsUnlocked();
  void ObjectLocked(int price);
  void CarUnlocked();
  void CarLocked(int price);
  void UpdateCoinCostText(int price);
  void DeactivateCharacterTicks(int id);
  void DeactivateBikeTicks(int id);
  void CheckOwnedTicks();
  void WatchAd();
  void CarVideoCallback(bool shown);
  void GemButtonOnClick();
  void CoinButtonOnClick();
  void PlayOnClick();
  void BackButtonOnClick();
  void AnimatedHide(const std::function<void()>& finish);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Makes the car's or wing set's model on the stage, as the one on show.
  engine::GameObject* MakeModel(bool wings, int id);
  void RefreshBalances();
  void ShowCurrency(int price);
  // Takes a catalogue price (negative: gems) from the spendable balance and writes the
  // new balance to the profile.
  static void Pay(int price);
  static void SetText(const TextHandle& text, const std::string& value);
  static void SetOn(const ObjectHandle& object, bool on);
  static void SetOn(const ButtonHandle& button, bool on);
  void ShowPage(bool wings);
};
