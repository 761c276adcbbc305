#include "scenes/menus/ConsentPopUpContent.h"

#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextState.h"
#include "services/consent/GDPRPopUp.h"

namespace scenes {

namespace {

constexpr float kWidth = 640.0f;
constexpr float kHeight = 960.0f;
constexpr int kSortingOrder = 500;

engine::RectTransform* Rect(engine::GameObject* go, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 position,
                            engine::Vector2 size) {
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::GameObject* Block(const char* name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Rect(go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  go->AddComponent<engine::RawImage>()->color = color;
  return go;
}

void Label(engine::GameObject* parent, const char* text) {
  engine::GameObject* go = engine::GameObject::Create("Label", parent);
  Rect(go, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  go->AddComponent<engine::TextState>()->SetText(text);
}

engine::ui::ButtonEventHandler* Answer(const char* text, engine::GameObject* parent, float x) {
  engine::GameObject* go =
      Block(text, parent, {x, -120.0f}, {220.0f, 80.0f}, engine::Color{0.95f, 0.55f, 0.12f, 1.0f});
  Label(go, text);
  return go->AddComponent<engine::ui::ButtonEventHandler>();
}

}  // namespace

void BuildConsentPopUp(engine::GameObject* root) {
  engine::GameObject* canvas = engine::GameObject::Create("PopUpCanvas", root);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  Rect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {kWidth * 0.5f, kHeight * 0.5f}, {kWidth, kHeight});

  engine::GameObject* block = engine::GameObject::Create("ConsentBlock", canvas);
  Rect(block, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  block->AddComponent<engine::RawImage>()->color = engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
  block->SetActive(false);

  engine::GameObject* panel = Block("GDPRPopUp", canvas, {0.0f, 0.0f}, {560.0f, 420.0f},
                                    engine::Color{0.08f, 0.12f, 0.25f, 0.97f});
  panel->SetActive(false);
  engine::GameObject* question = engine::GameObject::Create("Question", panel);
  Rect(question, {0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-40.0f, 0.0f});
  question->AddComponent<engine::TextState>()->SetText(
      "May our advertising partners show you adverts chosen for you?");
  engine::ui::ButtonEventHandler* yes = Answer("Yes", panel, -130.0f);
  engine::ui::ButtonEventHandler* no = Answer("No", panel, 130.0f);

  auto* popup = panel->AddComponent<PopUps::GDPRPopUp>();
  popup->raycastBlock = block;
  popup->canBeEscaped = false;  // the question wants an answer
  const engine::Handle<PopUps::GDPRPopUp> handle(popup);
  yes->onTouchUpInside += [handle](auto*, const auto&) {
    if (PopUps::GDPRPopUp* p = handle.Get())
      p->Agree();
  };
  no->onTouchUpInside += [handle](auto*, const auto&) {
    if (PopUps::GDPRPopUp* p = handle.Get())
      p->Disagree();
  };

  engine::GameObject* holder = engine::GameObject::Create("GDPRActivator", canvas);
  holder->AddComponent<Activators::GDPRActivator>()->popup = popup;
}

}  // namespace scenes
