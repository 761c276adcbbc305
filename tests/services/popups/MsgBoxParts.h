#pragma once
// A message box with every part set (panel, scale parent, ad label, title and text,
// the three buttons), as the game scene authors it; the panel starts hidden.

#include "platform/core/GameObject.h"
#include "services/popups/TWMsgBox.h"

namespace popups_testing {

inline TWMsgBox* BuildMessageBox() {
  auto* box = engine::GameObject::Create("TWMsgBox")->AddComponent<TWMsgBox>();
  engine::GameObject* panel = engine::GameObject::Create("MsgPanel");
  engine::GameObject* scale = engine::GameObject::Create("MsgScale");
  scale->transform().SetParent(&panel->transform(), false);
  auto part = [&](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&scale->transform(), false);
    return go;
  };
  box->PanelParent = panel;
  box->ScaleParent = scale;
  box->AdLabel = part("AdLabel");
  box->TitleLabel = part("Title")->AddComponent<engine::TextMesh2D>();
  box->MainTextLabel = part("Text")->AddComponent<engine::TextMesh2D>();
  box->ButtonYes = part("Yes")->AddComponent<engine::ui::ButtonEventHandler>();
  box->ButtonNo = part("No")->AddComponent<engine::ui::ButtonEventHandler>();
  box->ButtonOk = part("Ok")->AddComponent<engine::ui::ButtonEventHandler>();
  panel->SetActive(false);
  return box;
}

}  // namespace popups_testing
