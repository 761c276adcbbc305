#pragma once
// Small null-safe switches the in-run menus use on their scene parts: a part the scene
// does not set is simply not shown.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextMesh2D.h"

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

inline void SetText(const engine::Handle<engine::TextMesh2D>& part, const std::string& text) {
  if (engine::TextMesh2D* mesh = part.Get())
    mesh->SetText(text);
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

}  // namespace menu_parts
