/*
 * Groups values by screen, one struct each, with no struct referring to another. Textures are
 * shared pointers, so copying a struct shares its images. Until filled, textures are null and
 * strings and lists are empty, which a reader has to expect.
 */
#pragma once
// The data holders of an earlier game's immediate-mode screens, kept beside the legacy
// control tree: public fields only, no behaviour. Nothing in this game fills them.

#include <memory>
#include <string>
#include <vector>

#include "foundation/screen/DrawingSettings.h"
#include "platform/graphics/Texture.h"

using LegacyTexture = std::shared_ptr<engine::Texture>;

struct VellDashAchievementScreen {
  std::vector<std::string> StatisticLabels;
  std::string TitleStyle, StatisticStyle, ValueStyle;
  LegacyTexture Background, Divider, AchievementIcon, AchievementLockedIcon;
};

struct VellDashGUIButtonStyles {
  // Styles are held as strings, the form in which GUIButtonControl passes its Style to the
  // painter.
  std::string Play, Back, Store, MoreCoins, Options, Statistics, Small, Large;
};

struct VellDashGUIMoreCoins {
  std::string TitleStyle, OfferStyle, PriceStyle;
  LegacyTexture CoinIcon, GemIcon, Background;
  TWRect ScrollViewRect, ScrollViewContentRect;
  // Rectangles and texts sit in separate lists, and nothing here keeps their lengths equal;
  // whoever fills them must.
  std::vector<TWRect> OfferButtons;
  std::vector<std::string> OfferLabels;
};

struct VellDashGameOverGUI {
  LegacyTexture Panel, ScorePanel, LeftArrow, RightArrow, SelectionDot, SelectionDotEmpty;
  std::string ScoreLabel, CoinsLabel, DistanceLabel, BestLabel;
  std::string TitleStyle, ValueStyle, ButtonStyle;
};

struct VellDashHUDTextures {
  LegacyTexture Coin, ScoreMultiplier, Magnet, DoubleJump, Helmet, PauseButton;
  TWRect PauseButtonRect, ScoreRect, CoinsRect;
};

struct VellDashPauseScreen {
  LegacyTexture Panel;
  std::string TitleLabel, ResumeLabel, HomeLabel, OptionsLabel;
  std::string TitleStyle, ButtonStyle;
};

struct VellDashStoreIcons {
  // An entry can itself be null, so a valid index does not promise an image.
  std::vector<LegacyTexture> ItemIcons;
  std::vector<LegacyTexture> SkinIcons;
  LegacyTexture LockedIcon;
};

struct VellDashStoreTextures {
  LegacyTexture StoreTitle, SkinsTitle, UpgradesTitle, BuyButton, EquipButton, EquippedButton;
};

struct VellDashTutorialScreen {
  LegacyTexture SwipeLeft, SwipeRight, SwipeUp, SwipeDown, DoubleTap, ArrowLeft, ArrowRight;
  // Starts at 1, unlike the textures beside it, which start null.
  float TutorialAlpha = 1.0f;
};
