#include "scenes/menus/HouseAdContent.h"

#include "menuservices/houseads/HouseAdActivator.h"
#include "menuservices/houseads/HouseAdContainer.h"
#include "menuservices/houseads/HouseAdVideo.h"
#include "platform/ui/Image.h"
#include "scenes/menus/CanvasKit.h"

namespace scenes {

namespace {

using namespace canvas;

// Under the consent question, over the menus.
constexpr int kSortingOrder = 450;
constexpr engine::Color kLoading{0.2f, 0.2f, 0.2f, 0.9f};

}  // namespace

void BuildHouseAdBlock(engine::GameObject* root) {
  engine::GameObject* canvas = ScreenCanvas("HouseAdCanvas", root, kSortingOrder);

  // The block is the rotator itself: a video that fails hides the rotator, and so the
  // whole block. The block draws nothing of its own, so without a video to show it
  // leaves no empty frame on screen; the video's frame is the backdrop.
  engine::GameObject* block = engine::GameObject::Create("HouseAdBlock", canvas);
  Rect(block, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 420.0f});
  block->SetActive(false);
  engine::GameObject* loading = Block("Loading", block, {0.0f, 0.0f}, {520.0f, 300.0f}, kLoading);
  Label(loading, "Loading...");
  loading->SetActive(false);
  engine::GameObject* frame = Block("Video", block, {0.0f, 20.0f}, {520.0f, 300.0f}, kCardColor);
  frame->SetActive(false);
  auto* press = frame->AddComponent<engine::ui::ButtonEventHandler>();
  engine::ui::ButtonEventHandler* close =
      Button("Close", frame, {0.0f, -190.0f}, {200.0f, 60.0f}, kButtonColor);
  close->gameObject().SetActive(false);
  const engine::Handle<engine::GameObject> shown(block);
  close->onTouchUpInside += [shown](auto*, const auto&) {
    if (engine::GameObject* go = shown.Get())
      go->SetActive(false);
  };

  auto* container = frame->AddComponent<TWPlugins::Video_HouseAdContainer>();
  container->image = frame->GetComponent<engine::RawImage>();
  container->button = press;
  container->closeButton = &close->gameObject();
  auto* video = block->AddComponent<TWPlugins::HouseAdVideo>();
  video->slots = {kHouseAdBlockSlot};
  video->loadingObject = loading;
  video->houseAdContainer = container;

  // Woken with its slots set, so a reveal asked for before the scene loaded finds them.
  engine::GameObject* holder = engine::GameObject::Create("HouseAdActivator", canvas);
  holder->SetActive(false);
  auto* activator = holder->AddComponent<TWPlugins::HouseAdActivator>();
  activator->slotNames = {kHouseAdBlockSlot};
  activator->houseAdSystem = block;
  holder->SetActive(true);
}

}  // namespace scenes
