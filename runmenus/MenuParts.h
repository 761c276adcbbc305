#pragma once
// Small null-safe switches the in-run menus use on their scene parts: a part the scene
// does not set is simply not shown. Also the two ways a menu hands work out and gets an
// answer back while it lives (both hold the menu by handle, so an answer after it went
// does nothing): a button bound to a handler, and a rewarded video asked for it.

#include <string>
#include <string_view>

#include "menus/NMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextMesh2D.h"
#include "services/popups/ButtonWiring.h"

namespace menu_parts {

template <class T>
void SetActive(const engine::Handle<T>& part, bool active) {
  if (T* p = part.Get())
    p->gameObject().SetActive(active);
}

inline void SetActive(const engine::Handle<engine::GameObject>& part, bool active) {
  if (engine::GameObject* go = part.Get())
    go->SetActive(active);
}

template <class T>
bool IsActive(const engine::Handle<T>& part) {
  const T* p = part.Get();
  return p != nullptr && p->gameObject().activeSelf();
}

inline bool IsActive(const engine::Handle<engine::GameObject>& part) {
  const engine::GameObject* go = part.Get();
  return go != nullptr && go->activeSelf();
}

inline void SetText(const engine::Handle<engine::TextMesh2D>& part, std::string_view text) {
  if (engine::TextMesh2D* mesh = part.Get())
    mesh->SetText(text);
}

inline std::string TextOf(const engine::Handle<engine::TextMesh2D>& part) {
  const engine::TextMesh2D* mesh = part.Get();
  return mesh != nullptr ? mesh->text() : std::string();
}

// The daily word and its letters are shown in capitals.
std::string Upper(std::string text);

// Half the width a text takes in its parent's units, by an average glyph width: the
// window's font is proportional, so this is an estimate, as the layout needs no more.
float EstimatedHalfWidth(const engine::TextMesh2D& mesh, const std::string& text);

// Puts `letters` over the start of `word`, which stays centred where it is: the window
// centres texts on their place, so the letters' centre moves left by what they lack.
void PlaceLettersOverWord(const engine::Handle<engine::TextMesh2D>& word,
                          const engine::Handle<engine::TextMesh2D>& letters);

using PopUps::OnClick;

// Asks the rewarded-video service (no question first) and hands its answer to the menu's
// handler; without a service nothing happens.
template <class M>
void ShowRewardVideoTo(M* menu, void (M::*handler)(bool)) {
  if (!NMenuManager::ShowRewardVideo)
    return;
  const engine::Handle<M> self(menu);
  NMenuManager::ShowRewardVideo([self, handler](bool watched) {
    if (M* m = self.Get())
      (m->*handler)(watched);
  });
}

}  // namespace menu_parts
