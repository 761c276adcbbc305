/*
 * Creates the basic pieces from which the screens are assembled and returns pointers to them for
 * the caller to wire up. Place makes a bare object, Block and Text add one drawable to it, and the
 * buttons combine all three with a press handler. The shapes all draw one shared sprite, found by
 * name, so RegisterPlainSprite has to run before the screens are built.
 */
#include "scenes/menus/MenuBuildKit.h"

#include <memory>

#include "menus/NMenuManager.h"
#include "platform/display/SpriteLibrary.h"

namespace scenes::kit {

namespace {

// What a button's label leaves free of its face, both sides together.
constexpr float kLabelMargin = 20.0f;
constexpr engine::Color kMarkEdge{0.10f, 0.08f, 0.05f, 1.0f};

}  // namespace

// White keeps a sprite's tint unchanged, and a size of one pixel makes an object's scale equal to
// its drawn size, which Block counts on.
void RegisterPlainSprite() {
  auto texture = std::make_shared<engine::Texture>(1, 1);
  texture->name = kPlain;
  texture->SetPixel(0, 0, engine::Color::White());
  engine::display::SpriteLibrary::Register(kPlain, engine::Sprite::Whole(texture));
}

engine::GameObject* Place(const std::string& name, engine::GameObject* parent, float x, float y) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetLocalPosition({x, y, 0.0f});
  return go;
}

engine::Sprite2D* Block(const std::string& name, engine::GameObject* parent, float x, float y,
                        float w, float h, engine::Color colour) {
  engine::GameObject* go = Place(name, parent, x, y);
  go->transform().SetLocalScale({w, h, 1.0f});
  auto* sprite = go->AddComponent<engine::Sprite2D>();
  sprite->SetSprite(kPlain);
  sprite->SetColor(colour);
  return sprite;
}

engine::TextMesh2D* Text(const std::string& name, engine::GameObject* parent, float x, float y,
                         const std::string& text, float size, float width) {
  engine::GameObject* go = Place(name, parent, x, y);
  go->transform().SetLocalScale({size, size, 1.0f});
  auto* mesh = go->AddComponent<engine::TextMesh2D>();
  mesh->SetText(text);
  // The text is drawn through its own scale, so the width is turned into its local units: 180 at
  // size 0.5 becomes 360. The test keeps a size of zero from dividing.
  if (size > 0.0f)
    mesh->SetFitWidth(width / size);
  return mesh;
}

// The edge is made first so the face lies over it, leaving a rim of 3 on each side.
engine::GameObject* CurrencyMark(const std::string& name, engine::GameObject* parent, float x,
                                 float y, engine::Color colour) {
  engine::GameObject* go = Place(name, parent, x, y);
  Block("Edge", go, 0.0f, 0.0f, 26.0f, 26.0f, kMarkEdge);
  Block("Face", go, 0.0f, 0.0f, 20.0f, 20.0f, colour);
  return go;
}

// The handler sits on an unscaled parent with face and label as siblings; a label under the face
// would be stretched by the face's size. A button 200 wide gives its label 180. LabelOf finds the
// text by the child's name, so the two must agree.
engine::ui::ButtonEventHandler* PlainButton(const std::string& label, engine::GameObject* parent,
                                            float x, float y, float w, engine::Color colour,
                                            float h) {
  engine::GameObject* go = Place(label + "Button", parent, x, y);
  Block("Face", go, 0.0f, 0.0f, w, h, colour);
  Text("Label", go, 0.0f, 0.0f, label, 1.0f, w - kLabelMargin);
  return go->AddComponent<engine::ui::ButtonEventHandler>();
}

// Gives null when the button has no child named "Label"; the button itself must not be null.
engine::TextMesh2D* LabelOf(engine::ui::ButtonEventHandler* button) {
  engine::Transform* label = button->gameObject().transform().Find("Label");
  return label != nullptr ? label->gameObject().GetComponent<engine::TextMesh2D>() : nullptr;
}

engine::ui::ButtonEventHandler* Button(const std::string& label, engine::GameObject* parent,
                                       float x, float y, float w, engine::Color colour,
                                       std::function<void(NMenuManager&)> action) {
  auto* button = PlainButton(label, parent, x, y, w, colour);
  // The handler holds its own copy of the action. The manager is looked up at each press, as
  // BuildMenus creates it after the screens; with no manager a press does nothing.
  button->onTouchUpInside += [action](auto*, const auto&) {
    if (NMenuManager* manager = NMenuManager::Manager)
      action(*manager);
  };
  return button;
}

}  // namespace scenes::kit
