/*
 * Shows the balances between two sliding parts over a fading background, and leaves the menu stack
 * after the reverse motion. Show places, slides and fades before writing the labels. The back
 * button starts the way out, and the pop follows from a callback.
 */
#include "menus/legacy/MenuGetJar.h"

#include "menus/MenuMotion.h"
#include "menus/NMenuManager.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Tween.h"
#include "shared/progress/PlayerData.h"

namespace {

constexpr engine::Color kOpaque{1.0f, 1.0f, 1.0f, 1.0f};
// The same white as kOpaque, so a fade between the two changes alpha alone.
constexpr engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

void FadeBackground(const engine::Handle<engine::Sprite2D>& background, engine::Color to) {
  if (engine::Sprite2D* sprite = background.Get())
    engine::ui::Tween::Colour(*sprite, to, MenuGetJar::TWEEN_COLOR_TIME, {},
                              engine::ui::Ease::InOut);
}

}  // namespace

void MenuGetJar::Start() {
  if (engine::ui::ButtonEventHandler* back = BackButton.Get()) {
    engine::Handle<MenuGetJar> self(this);
    back->onTouchUpInside +=
        [self](engine::ui::ButtonEventHandler* sender, const engine::ui::ButtonEventArgs& args) {
          if (MenuGetJar* menu = self.Get())
            menu->BackButtonOnClick(sender, args);
        };
  }
}

void MenuGetJar::SetBackgroundAlpha(float alpha) {
  if (engine::Sprite2D* sprite = BackgroundSprite.Get())
    sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void MenuGetJar::Show() {
  IMenu::Show();
  AnimatedShow();
  UpdateCoins();
}

void MenuGetJar::AnimatedShow() {
  // Both parts and the background are put in their starting state first; otherwise the motion
  // would begin wherever the last one left them.
  MenuMotion::PlaceAt(TopAnchorOffsetObject, kTopStart);
  MenuMotion::PlaceAt(BottomAnchorOffsetObject, kBottomStart);
  SetBackgroundAlpha(0.0f);
  MenuMotion::SlideTo(TopAnchorOffsetObject, {});
  MenuMotion::SlideTo(BottomAnchorOffsetObject, {});
  FadeBackground(BackgroundSprite, kOpaque);
}

// Writes the balances once; a change while the screen is up needs another call.
void MenuGetJar::UpdateCoins() {
  if (engine::TextMesh2D* coins = CurrentCoinsLabel.Get())
    coins->SetText(engine::text::FormatGrouped(PlayerData::Coins()));
  if (engine::TextMesh2D* gems = CurrentGemsLabel.Get())
    gems->SetText(engine::text::FormatGrouped(PlayerData::Gems()));
}

// Goes straight to the closed state: the parts jump to their starts and the background's tween
// lasts no time.
void MenuGetJar::Hide() {
  IMenu::Hide();
  MenuMotion::PlaceAt(TopAnchorOffsetObject, kTopStart);
  MenuMotion::PlaceAt(BottomAnchorOffsetObject, kBottomStart);
  if (engine::Sprite2D* sprite = BackgroundSprite.Get())
    engine::ui::Tween::Colour(*sprite, kClear, 0.0f);
}

void MenuGetJar::BackButtonOnClick(engine::ui::ButtonEventHandler*,
                                   const engine::ui::ButtonEventArgs&) {
  // The slide-in does not use this flag, so back is accepted during it.
  if (m_AnimatingMenu)
    return;
  AnimatedHide();
}

void MenuGetJar::AnimatedHide() {
  MenuMotion::SlideTo(TopAnchorOffsetObject, kTopStart);
  MenuMotion::SlideTo(BottomAnchorOffsetObject, kBottomStart);
  FadeBackground(BackgroundSprite, kClear);
  // The pop is left to the callback so the parts can slide out first. The manager is looked up
  // when that runs, and without one nothing is popped.
  MenuMotion::Busy(*this, m_AnimatingMenu, MenuMotion::kSlideTime, [] {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->PopMenu();
  });
}
