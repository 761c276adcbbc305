/*
 * Keeps a row of dots in step with a ScrollLoop by listening to its two rotation events.
 * SetUpNavDots rebuilds the row from one template dot, which is itself the first dot, and lights
 * it; each event then dims the current dot and lights its neighbour. The listeners hold a handle,
 * so an event raised after the manager is gone does nothing.
 */
#include "menuservices/houseads/carousel/NavigationDotManager.h"

#include "menuservices/houseads/TemplateCopy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace TWPlugins {

engine::Image* NavigationDots::graphic() {
  if (!graphic_.Get())
    graphic_ = gameObject().GetComponent<engine::Image>();
  return graphic_.Get();
}

void NavigationDots::ChangeSize(bool active) {
  if (auto* image = graphic())
    image->color = active ? activeCol : disabledCol;
}

void NavigationDotManager::Start() {
  auto* loop = scrollLoop.Get();
  if (!loop)
    return;
  engine::Handle<NavigationDotManager> self(this);
  leftToken_ = loop->ScrollLeft.Subscribe([self] {
    if (auto* dots = self.Get())
      dots->MoveLeft();
  });
  rightToken_ = loop->ScrollRight.Subscribe([self] {
    if (auto* dots = self.Get())
      dots->MoveRight();
  });
}

void NavigationDotManager::OnDestroy() {
  if (auto* loop = scrollLoop.Get()) {
    loop->ScrollLeft.Unsubscribe(leftToken_);
    loop->ScrollRight.Unsubscribe(rightToken_);
  }
}

NavigationDots* NavigationDotManager::CopyOfTemplate() {
  NavigationDots* original = originalNavDot.Get();
  engine::GameObject& source = original->gameObject();
  engine::GameObject* copy = CopyBesideTemplate(source, true);
  if (const auto* image = source.GetComponent<engine::Image>())
    copy->AddComponent<engine::Image>()->sprite = image->sprite;
  auto* dot = copy->AddComponent<NavigationDots>();
  dot->activeCol = original->activeCol;
  dot->disabledCol = original->disabledCol;
  return dot;
}

void NavigationDotManager::SetUpNavDots(int count) {
  gameObject().SetActive(true);
  // Destroys the copies only: the template is needed again as the first dot and as the source of
  // the next copies.
  for (auto it = navDots.rbegin(); it != navDots.rend(); ++it)
    if (auto* dot = it->Get(); dot && dot != originalNavDot.Get())
      engine::Object::Destroy(&dot->gameObject());
  navDots.clear();
  if (count <= 1)
    gameObject().SetActive(false);
  auto* original = originalNavDot.Get();
  if (!original)
    return;
  navDots.push_back(original);
  original->ChangeSize(true);
  for (int i = 1; i < count; ++i) {
    NavigationDots* dot = CopyOfTemplate();
    navDots.push_back(dot);
    // The dot is coloured after CopyOfTemplate has given it the template's two colours, so it
    // shows those and not the defaults.
    dot->ChangeSize(false);
  }
  currentPosition = 0;
}

void NavigationDotManager::Move(int step) {
  if (navDots.empty())
    return;
  const int count = static_cast<int>(navDots.size());
  // The remainder keeps the index inside the list, since currentPosition is public and may have
  // been set past the end.
  if (auto* dot = navDots[static_cast<std::size_t>(currentPosition % count)].Get())
    dot->ChangeSize(false);
  // In C++ the remainder of a negative number is negative or zero, hence the added count: from dot
  // 0 of 5, a step of -1 gives -1, then 4, the last dot.
  currentPosition = ((currentPosition + step) % count + count) % count;
  if (auto* dot = navDots[static_cast<std::size_t>(currentPosition)].Get())
    dot->ChangeSize(true);
}

}  // namespace TWPlugins
