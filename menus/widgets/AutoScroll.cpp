/*
 * Update both times the pauses and drives the move: when a pause is up it picks the next stop and
 * sets scrollTime to 0, then blends from prevScrollSection to that stop until scrollTime reaches
 * 1. The scroll listener writes the same fields, so a player's scroll ends a running move and
 * restarts the pause.
 */
#include "menus/widgets/AutoScroll.h"

#include <algorithm>

#include "platform/core/Time.h"

void AutoScroll::Start() {
  engine::ScrollArea2D* area = scrollView.Get();
  if (area == nullptr)
    return;
  area->SetValue(0.0f, false);
  scrollToken_ = area->OnScroll.Subscribe([this](engine::ScrollArea2D*) { OnPlayerScroll(); });
  timeSinceScroll = engine::Time::time();
}

void AutoScroll::OnDestroy() {
  if (engine::ScrollArea2D* area = scrollView.Get())
    area->OnScroll.Unsubscribe(scrollToken_);
}

void AutoScroll::OnPlayerScroll() {
  timeSinceScroll = engine::Time::time();
  prevScrollSection = scrollTo = scrollView ? scrollView->Value() : 0.0f;
  // At 1 no move is running, so Update leaves the area alone until the next stop is due.
  scrollTime = 1.0f;
}

void AutoScroll::Update() {
  engine::ScrollArea2D* area = scrollView.Get();
  // Without sections there are no stops to move between.
  if (area == nullptr || NumberOfScrollSections <= 0)
    return;
  if (engine::Time::time() - timeSinceScroll >= TimeBetweenScrolls) {
    timeSinceScroll = engine::Time::time();
    prevScrollSection = scrollTo;
    // With 3 sections the index runs 0, 1, 2, 3, 2, 1, 0, turning once an end is reached.
    CurrentScrollSection += scrollPlus;
    if (CurrentScrollSection >= NumberOfScrollSections)
      scrollPlus = -1;
    else if (CurrentScrollSection <= 0)
      scrollPlus = 1;
    scrollSection = CurrentScrollSection;
    scrollTime = 0.0f;
  } else if (scrollTime >= 1.0f) {
    return;
  }
  // A move of no length arrives at once.
  scrollTime = TimeToScroll > 0.0f ? scrollTime + engine::Time::deltaTime() / TimeToScroll : 1.0f;
  const float target =
      static_cast<float>(scrollSection) / static_cast<float>(NumberOfScrollSections);
  const float t = std::clamp(scrollTime, 0.0f, 1.0f);
  scrollTo = prevScrollSection + (target - prevScrollSection) * t;
  area->SetValue(scrollTo, false);
}
