/*
 * Builds the quit question from the selected car's catalogue entry and hands it, with the menu's
 * way out, to a yes/no message box.
 */
#include "menus/QuitQuestion.h"

#include "services/popups/TWMsgBox.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/PlayerData.h"

namespace QuitQuestion {

std::string Text() {
  const CharacterData* car = CharacterData::GetDataForID(PlayerData::CharacterSelected());
  // A stored id outside the catalogue names the first car rather than nobody.
  if (car == nullptr)
    car = CharacterData::GetDataForID(0);
  const std::string name = car != nullptr ? car->Name : std::string();
  return name + " still needs your help!\nAre you sure you want to quit?";
}

void Ask(std::function<void()> onYes) {
  if (TWMsgBox::IsShowingDialog())
    return;
  // Saved before the box opens, so progress is kept whichever answer comes.
  PlayerData::SaveAll();
  TWMsgBox::Show(kTitle, Text(), TWMsgBoxType::YES_NO,
                 [onYes = std::move(onYes)](TWMsgBoxResponse response) {
                   // An empty onYes makes yes do the same as no.
                   if (response == TWMsgBoxResponse::YES && onYes)
                     onYes();
                 });
}

}  // namespace QuitQuestion
