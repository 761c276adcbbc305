/*
 * Turns button presses and finished videos into changes of the player's balance and of the browsed
 * car. Both screens change the spendable balance in GameData first and copy the result to
 * PlayerData; a save, or the garage's unlock, then makes it durable. The pop-up keeps no car of
 * its own: its steps ask the garage for the browsed id and test it again with OffersCar, because a
 * video's answer can come long after the press. Its Show hides the garage and its Hide brings the
 * garage back, so the two take turns on screen.
 */
#include "menus/MenuFreeRewards.h"

#include <cstdlib>

#include "foundation/logging/EditorDebug.h"
#include "menus/MenuCharacterSelect.h"
#include "menus/NMenuManager.h"
#include "platform/device/UrlOpener.h"
#include "platform/text/NumberText.h"
#include "platform/text/UriEscape.h"
#include "services/analytics/FireBaseController.h"
#include "services/popups/ButtonWiring.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

namespace {

void SetText(const engine::Handle<engine::TextMesh2D>& text, const std::string& value) {
  if (engine::TextMesh2D* mesh = text.Get())
    mesh->SetText(value);
}

void SetOn(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.Get())
    go->SetActive(on);
}

// Callers pay before they call this, so when another dialog is already up only the message is
// lost, not the coins.
void RewardBox(int coins) {
  if (!TWMsgBox::IsShowingDialog())
    TWMsgBox::Show("Reward ", "You earned " + std::to_string(coins) + " coins!", TWMsgBoxType::OK,
                   [](TWMsgBoxResponse) {});
}

}  // namespace

// ---- free coins and gems ----

void MenuFreeCoinGem::Start() {
  PopUps::OnClick(Back, this, &MenuFreeCoinGem::BackButtonOnClick);
  PopUps::OnClick(WatchVideo, this, &MenuFreeCoinGem::WatchVideoOnClick);
  PopUps::OnClick(LikeFacebook, this, &MenuFreeCoinGem::LikeFacebookOnClick);
  PopUps::OnClick(LikeTwitter, this, &MenuFreeCoinGem::LikeTwitterOnClick);
  PopUps::OnClick(Coins, this, &MenuFreeCoinGem::CoinsOnClick);
  PopUps::OnClick(Gems, this, &MenuFreeCoinGem::GemsOnClick);
}

void MenuFreeCoinGem::RefreshBalances() {
  SetText(CurrentGems, engine::text::FormatGrouped(GameData::GemsToSpend));
  SetText(CurrentCoins, engine::text::FormatGrouped(GameData::CoinsToSpend()));
}

void MenuFreeCoinGem::Show() {
  IMenu::Show();
  RefreshBalances();
  // The back text copies what the front one now holds, such as "Get 750", so the two layers stay
  // identical; with no front text the back one is left as it was.
  const auto pair = [](const TextHandle& front, const TextHandle& back, int amount) {
    SetText(front, "Get " + std::to_string(amount));
    if (front.Get() != nullptr)
      SetText(back, front.Get()->text());
  };
  pair(FacebookRewardFront, FacebookRewardBack, FacebookReward);
  pair(TwitterRewardFront, TwitterRewardBack, TwitterReward);
  pair(VideoAdRewardFront, VideoAdRewardBack, VideoReward);
  // Each social reward is paid once per profile; one taken is no longer offered.
  SetOn(FacebookHolder, PlayerData::FacebookLiked() != 1);
  SetOn(TwitterHolder, PlayerData::TwitterLiked() != 1);
}

// Adds to the spendable balance, copies the sum to the profile, sets the caller's mark and saves:
// 200 coins and a reward of 750 store 950. The texts are refreshed last because they read the
// balance just changed.
void MenuFreeCoinGem::Pay(int coins, void (*markTaken)(int)) {
  GameData::SetCoinsToSpend(GameData::CoinsToSpend() + coins);
  PlayerData::SetCoins(GameData::CoinsToSpend());
  markTaken(1);
  // The coins and the mark that they were taken become durable together.
  PlayerData::SaveAll();
  RefreshBalances();
}

void MenuFreeCoinGem::LikeFacebookOnClick() {
  // Tested again at the press, not only in Show, so a holder still on screen after the reward was
  // taken pays nothing more and is just hidden.
  if (PlayerData::FacebookLiked() == 1) {
    SetOn(FacebookHolder, false);
    return;
  }
  if (!FacebookPageUrl.empty())
    engine::UrlOpener::Open(FacebookPageUrl);
  Pay(FacebookReward, &PlayerData::SetFacebookLiked);
  SetOn(FacebookHolder, false);
  RewardBox(FacebookReward);
}

// Escaping has to stay on the two inserted values alone: run over the whole text it would turn
// each ready-made %20 into %2520, and the post would show the codes instead of spaces.
std::string MenuFreeCoinGem::ShareUrl(const std::string& handle, const std::string& link) {
  using engine::text::EscapeDataString;
  return std::string(kShareHost) +
         "/intent/tweet?hashtags=KVR,Tarnwick,Velozza&text=" + "I%27m%20playing%20" +
         EscapeDataString(handle) +
         "%20and%20its%20totally%20rad!%20Download%20it%20and%20join%20in%20the%20fun!%20" +
         EscapeDataString(link);
}

void MenuFreeCoinGem::LikeTwitterOnClick() {
  if (PlayerData::TwitterLiked() == 1) {
    SetOn(TwitterHolder, false);
    return;
  }
  engine::UrlOpener::Open(ShareUrl(TwitterHandle, GameLink));
  Pay(TwitterReward, &PlayerData::SetTwitterLiked);
  SetOn(TwitterHolder, false);
  RewardBox(TwitterReward);
}

// The template can be defined in this source file because it is private and its callers are the
// three click handlers below. Without a manager the action is not run.
template <class Action>
void MenuFreeCoinGem::AnimatedHide(Action action) {
  if (m_Animating)
    return;
  m_Animating = true;
  m_Animating = false;
  if (NMenuManager* manager = NMenuManager::Manager)
    action(*manager);
}

void MenuFreeCoinGem::CoinsOnClick() {
  AnimatedHide([](NMenuManager& m) { m.ShowCoinGemsRewardVideo(NMenuManager::coin); });
}

void MenuFreeCoinGem::GemsOnClick() {
  AnimatedHide([](NMenuManager& m) { m.ShowCoinGemsRewardVideo(NMenuManager::gem); });
}

void MenuFreeCoinGem::BackButtonOnClick() {
  AnimatedHide([](NMenuManager& m) { m.PopMenu(); });
}

// ---- the free car ----

int MenuFreeCharacterPopup::CarId() const {
  // Read anew on each call, so a callback works on the car browsed when the answer arrives, not
  // the one browsed when the video was asked for. Without a garage the id is -1.
  return menuCharacterSelect != nullptr ? menuCharacterSelect->prevCharSelected : -1;
}

void MenuFreeCharacterPopup::SetPanel(bool on) {
  SetOn(Panel, on);
}

bool MenuFreeCharacterPopup::OffersCar(const CharacterData* car) {
  return car != nullptr && car->VideosToUnlock > 0 && !car->IsUnlocked();
}

void MenuFreeCharacterPopup::Show() {
  CharacterData* car = CharacterData::GetDataForID(CarId());
  // Tested before anything is shown or hidden, so a refused car leaves the garage on screen as it
  // was.
  if (!OffersCar(car)) {
    TWUtils::EditorDebug::LogWarning("MenuFreeCharacterPopup: the browsed car is not on offer");
    return;
  }
  IMenu::Show();
  if (menuCharacterSelect != nullptr)
    menuCharacterSelect->Hide();
  SetOn(buy, true);
  SetOn(play, false);
  SetText(rewardedVideoText,
          std::to_string(car->VideosWatched()) + "/" + std::to_string(car->VideosToUnlock));
  // Pictures start at car 1; any id without one keeps the image hidden rather than
  // reading before or past the list.
  const int picture = car->CharacterId - 1;
  // Car 4 takes picture 3; car 0 gives -1 and fails the first test. The cast keeps the comparison
  // signed, as -1 against an unsigned size would count as a huge number.
  const bool has = picture >= 0 && picture < static_cast<int>(carSprites.size());
  if (engine::Sprite2D* image = carImage.Get()) {
    image->gameObject().SetActive(has);
    if (has)
      image->SetColor(carSprites[static_cast<std::size_t>(picture)]);
  }
  SetText(cost, std::to_string(car->Price[0]));
}

void MenuFreeCharacterPopup::Hide() {
  IMenu::Hide();
  if (menuCharacterSelect != nullptr)
    menuCharacterSelect->Show();
  SetOn(buy, true);
  SetOn(play, false);
}

void MenuFreeCharacterPopup::Play() {
  // Hide comes first because it shows the garage again, and the garage's own Play then starts the
  // run.
  Hide();
  if (menuCharacterSelect != nullptr)
    menuCharacterSelect->PlayOnClick();
}

void MenuFreeCharacterPopup::WatchAd() {
  // The hook is tested before the call because calling an empty std::function throws.
  if (!NMenuManager::ShowRewardVideo || !OffersCar(CharacterData::GetDataForID(CarId())))
    return;
  // The video can outlast this menu, so the callback holds a handle and does nothing once the
  // pop-up is gone.
  engine::Handle<MenuFreeCharacterPopup> self(this);
  NMenuManager::ShowRewardVideo([self](bool shown) {
    if (MenuFreeCharacterPopup* popup = self.Get())
      popup->RewardCallback(shown);
  });
}

void MenuFreeCharacterPopup::RewardCallback(bool shown) {
  SetPanel(true);
  CharacterData* car = CharacterData::GetDataForID(CarId());
  // A late answer for a car that was bought meanwhile, or for one without a video path,
  // counts nothing and unlocks nothing.
  if (!shown || !OffersCar(car))
    return;
  CharacterData::VideoWatched(car->CharacterId);
  // Read after VideoWatched so that the new video is in the count. With 3 videos needed, a count
  // of 2 shows "2/3" and leaves the buy button; a count of 3 swaps buy for play and has the garage
  // unlock the car.
  const int watched = car->VideosWatched();
  if (watched < car->VideosToUnlock) {
    SetText(rewardedVideoText, std::to_string(watched) + "/" + std::to_string(car->VideosToUnlock));
  } else {
    SetOn(buy, false);
    SetOn(play, true);
    if (menuCharacterSelect != nullptr)
      menuCharacterSelect->SelectCharacter();
  }
  // Reached from both branches, so each counted video is reported with the total so far, not just
  // the last one.
  FireBaseController::Instance()->LogEvent(
      "Car_Unlock", car->Name + " " + std::to_string(car->VideosToUnlock), std::to_string(watched));
}

// The pop-up closes only on a completed purchase; after a refusal it stays the current menu, so a
// later coin video can bring its panel back.
void MenuFreeCharacterPopup::TryBuy() {
  if (Buy())
    Hide();
}

// Returns true only once the price is taken and the garage has been told to unlock. Too few gems
// ends in a log line, while too few coins leads to the offer of a coin video and still returns
// false.
bool MenuFreeCharacterPopup::Buy() {
  const CharacterData* car = CharacterData::GetDataForID(CarId());
  if (car == nullptr || menuCharacterSelect == nullptr)
    return false;
  if (!OffersCar(car)) {
    TWUtils::EditorDebug::LogWarning("MenuFreeCharacterPopup: " + car->Name + " is not on offer");
    return false;
  }
  const int price = car->Price[0];
  // A negative price is in gems and is weighed against the gems.
  const bool gems = price < 0;
  const int balance = gems ? GameData::GemsToSpend : GameData::CoinsToSpend();
  // The size of the price is compared, since a gem price of -30 would otherwise pass against any
  // balance of 0 or more.
  if (balance < std::abs(price)) {
    if (gems) {
      TWUtils::EditorDebug::Log("MenuFreeCharacterPopup: not enough gems for " + car->Name);
      return false;
    }
    SetPanel(false);  // back when the coin offer has run
    engine::Handle<MenuFreeCharacterPopup> self(this);
    if (NMenuManager::AttemptShowVideo)
      NMenuManager::AttemptShowVideo([self](bool shown) {
        if (MenuFreeCharacterPopup* popup = self.Get())
          popup->CoinsCallback(shown);
      });
    return false;
  }
  // The balance first, then the unlock and its one flush.
  if (gems) {
    // The price is already negative, so adding it takes the gems: 100 and -30 leave 70. The coin
    // branch subtracts its positive price instead.
    GameData::GemsToSpend += price;
    PlayerData::SetGems(GameData::GemsToSpend);
  } else {
    GameData::SetCoinsToSpend(GameData::CoinsToSpend() - price);
    PlayerData::SetCoins(GameData::CoinsToSpend());
  }
  menuCharacterSelect->SelectCharacter();
  return true;
}

// Adds the coins only for a video that was shown, but brings the panel back either way, because
// Buy hid it. The purchase is not retried; the player has to press buy again.
void MenuFreeCharacterPopup::CoinsCallback(bool shown) {
  if (shown) {
    GameData::SetCoinsToSpend(GameData::CoinsToSpend() + NMenuManager::FreeCoinsReward);
    PlayerData::SetCoins(GameData::CoinsToSpend());
    // Watched for: a kill right after the video keeps the coins.
    PlayerData::SaveAll();
  }
  SetPanel(true);
}
