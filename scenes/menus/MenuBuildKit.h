#pragma once
// The pieces every screen of the game scene is built from: plain rectangles, texts and
// buttons placed on the older toolkit's virtual screen (1133 high, 2:3), and a menu
// object with its panel. The builders of each screen use these so the screens look
// alike and the window draws them the same way.

#include <functional>
#include <string>

#include "menus/IMenu.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"

class NMenuManager;

namespace scenes::kit {

inline constexpr float kHeight = 1133.0f;
inline constexpr float kWidth = 640.0f * kHeight / 960.0f;  // the same 2:3 screen
inline constexpr const char* kPlain = "menu_plain";

inline constexpr engine::Color kPanel{0.08f, 0.12f, 0.25f, 0.92f};
// A pop-up's card is the panel's colour made solid: the screen it stands over must not
// show its words through it.
inline constexpr engine::Color kPopupCard{kPanel.r, kPanel.g, kPanel.b, 1.0f};
inline constexpr engine::Color kButton{0.95f, 0.55f, 0.10f, 1.0f};
inline constexpr engine::Color kQuiet{0.25f, 0.35f, 0.60f, 1.0f};
inline constexpr engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kSplat{0.85f, 0.15f, 0.45f, 1.0f};
inline constexpr engine::Color kCoin{0.99f, 0.84f, 0.20f, 1.0f};
inline constexpr engine::Color kGemMark{0.20f, 0.75f, 0.55f, 1.0f};

// One white pixel, tinted by each sprite that shows it.
void RegisterPlainSprite();

engine::GameObject* Place(const std::string& name, engine::GameObject* parent, float x, float y);

// A plain rectangle centred at (x, y), w by h virtual pixels; a leaf, so its size scales
// nothing under it.
engine::Sprite2D* Block(const std::string& name, engine::GameObject* parent, float x, float y,
                        float w, float h, engine::Color colour);

// A text centred at (x, y); with a width (in the parent's units), a longer text is drawn
// smaller until it fits that width.
engine::TextMesh2D* Text(const std::string& name, engine::GameObject* parent, float x, float y,
                         const std::string& text, float size = 1.0f, float width = 0.0f);

// The mark of a currency beside a price: a small square of its colour in a dark edge.
engine::GameObject* CurrencyMark(const std::string& name, engine::GameObject* parent, float x,
                                 float y, engine::Color colour);

// A labelled button whose press the screen binds itself; its label fits inside its face.
engine::ui::ButtonEventHandler* PlainButton(const std::string& label, engine::GameObject* parent,
                                            float x, float y, float w, engine::Color colour,
                                            float h = 90.0f);

// The label text of a button made by PlainButton or Button.
engine::TextMesh2D* LabelOf(engine::ui::ButtonEventHandler* button);

// A labelled button that runs an action on the menu manager.
engine::ui::ButtonEventHandler* Button(const std::string& label, engine::GameObject* parent,
                                       float x, float y, float w, engine::Color colour,
                                       std::function<void(NMenuManager&)> action);

// A menu object with its panel (authored hidden: the stack shows it), a backdrop and a
// title.
template <class T>
T* Menu(engine::GameObject* root, const std::string& name, const std::string& title,
        bool backdrop = true) {
  engine::GameObject* object = engine::GameObject::Create(name, root);
  auto* menu = object->AddComponent<T>();
  engine::GameObject* panel = engine::GameObject::Create(name + "Panel", object);
  if (backdrop)
    Block("Backdrop", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth - 60.0f, kHeight - 220.0f,
          kPanel);
  if (!title.empty())
    Text("Title", panel, kWidth * 0.5f, kHeight - 170.0f, title, 1.4f);
  panel->SetActive(false);
  menu->Panel = panel;
  return menu;
}

inline engine::GameObject* PanelOf(const IMenu& menu) {
  return menu.Panel.Get();
}

}  // namespace scenes::kit
