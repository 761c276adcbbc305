#pragma once
// The completed-set showcase: the car or wing set a full set of tokens unlocked, before
// a starburst that plays its opening and then spins, with the sting and the music fade
// of the other showcases. What it shows is set on the screen (characterToShow); the
// opener tells it only whether that is a wing set. The model stays where it comes in,
// left of its holder; nothing grows here.

#include "menus/MenuShowcase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextMesh2D.h"
#include "shared/progress/Tokens.h"

class MenuCardCharacterUnlock : public MenuShowcaseBase {
 public:
  static constexpr const char* kStartClip = "Start";
  static constexpr const char* kSpinClip = "Spin";
  // How fast the starburst turns while it spins, in degrees a second.
  static constexpr float kSpinDegrees = 45.0f;

  engine::Handle<engine::TextMesh2D> CharacterTitle;
  engine::Handle<engine::GameObject> Starburst;
  int characterToShow = 0;
  bool isBike = false;
  // The token type the last opener passed, as it was passed.
  Tokens::TokenType UnlockedCharacterType = Tokens::TokenType::SANTA;

  // Whether the unlocked item is a wing set: the three bike token types.
  void SetCharacter(Tokens::TokenType type);
  void Show() override;
  void TapToContinueOnClick() override;

 protected:
  void Update() override;

 private:
  void MakeModel();
  bool spinQueued_ = false;
};
