#pragma once
// Small helpers the run-end screens use on their scene parts, each of which the scene may
// leave unset: switching an object, writing a text, binding a button to a handler of the
// menu and asking for a rewarded video for it (both hold the menu by handle, so an answer
// after it went does nothing).

#include <string>

#include "menus/NMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"
#include "services/popups/ButtonWiring.h"

namespace menu_parts {

inline void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get())
    go->SetActive(active);
}

inline bool IsActive(const engine::Handle<engine::GameObject>& object) {
  const engine::GameObject* go = object.Get();
  return go != nullptr && go->activeInHierarchy();
}

inline void SetText(const engine::Handle<engine::TextMesh2D>& label, const std::string& text) {
  if (engine::TextMesh2D* mesh = label.Get())
    mesh->SetText(text);
}

inline std::string TextOf(const engine::Handle<engine::TextMesh2D>& label) {
  const engine::TextMesh2D* mesh = label.Get();
  return mesh != nullptr ? mesh->text() : std::string();
}

// Asks the rewarded-video service (no question first) and hands its answer to the menu's
// handler while the menu lives; without a service nothing happens.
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

using PopUps::OnClick;

}  // namespace menu_parts
