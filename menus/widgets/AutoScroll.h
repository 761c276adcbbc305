#pragma once
// Moves a sprite-toolkit scrollable area back and forth between evenly spaced stops
// (sections 0 to NumberOfScrollSections), one stop every TimeBetweenScrolls seconds,
// each move taking TimeToScroll. A scroll by the player holds it for a while, and the
// next move starts from where the player left it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/ScrollArea2D.h"

class AutoScroll : public engine::Component {
 public:
  engine::Handle<engine::ScrollArea2D> scrollView;
  int NumberOfScrollSections = 1;
  float TimeToScroll = 0.5f;
  float TimeBetweenScrolls = 3.0f;
  int CurrentScrollSection = 0;
  int scrollPlus = 1;
  int scrollSection = 0;
  float prevScrollSection = 0.0f;
  float scrollTo = 0.0f;
  float scrollTime = 1.0f;
  float timeSinceScroll = 0.0f;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPlayerScroll();

  engine::EventToken scrollToken_{};
};
