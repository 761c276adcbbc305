#pragma once
// The game scene's input: turns the platform's touches into touch begin, move and end,
// swipes in four directions, taps and double taps, every frame whatever the game state.
// One scene setting picks the swipe detector: the accumulating one here
// (useSwipeMethod1), which queues swipes and takes double taps from the platform's tap
// count, or the SwipeController, which is also the only source of taps.
//
// The scene builds it before the run controller, so the events of a frame reach the
// player before the run steps it.

#include <deque>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/math/Vector2.h"
#include "platform/input/Touch.h"
#include "run/input/Swipe.h"
#include "run/input/SwipeController.h"

class InputManager : public engine::Component {
 public:
  using TouchEvent = engine::Event<InputManager*, engine::Touch>;
  using SwipeEvent = engine::Event<InputManager*, Swipe::SwipeDirection>;

  // Thresholds a small screen starts with, times the screen's height ratio.
  static constexpr float DefaultXSwipeDelta = 30.0f;
  static constexpr float DefaultYSwipeDelta = 20.0f;
  // Seconds between two double taps of the accumulating detector.
  static constexpr float kDoubleTapSpacing = 0.5f;

  static InputManager* Instance;

  TouchEvent TouchBegin;
  TouchEvent TouchMoved;
  TouchEvent TouchEnded;
  SwipeEvent TouchSwipe;
  TouchEvent TouchTap;
  TouchEvent TouchDoubleTap;

  float MinXSwipeDelta = 20.0f;  // pixels a horizontal swipe must exceed
  float MinYSwipeDelta = 20.0f;  // pixels a vertical swipe must exceed
  std::unique_ptr<SwipeController> swipeController;
  bool useSwipeMethod1 = false;  // scene setting
  std::deque<Swipe::SwipeDirection> m_SwipeQueue;
  engine::Vector2 m_PositionTrack;
  bool m_Tracking = true;
  bool m_HasDoubleTapped = false;
  float m_DoubleTapCountdown = 0.0f;
  int m_FirstTouchIndex = 0;  // finger id of the frame's first touch

  // Raise their event with this as the sender when anyone listens.
  virtual void OnTouchBegin(const engine::Touch& touch);
  virtual void OnTouchMoved(const engine::Touch& touch);
  virtual void OnTouchEnded(const engine::Touch& touch);
  virtual void OnTouchSwipe(Swipe::SwipeDirection direction);
  virtual void OnTouchTap(const engine::Touch& touch);
  virtual void OnTouchDoubleTap(const engine::Touch& touch);

  // The direction of a summed movement: the larger whole-pixel axis decides, a tie
  // goes to the vertical; None unless it exceeds that axis's threshold.
  Swipe::SwipeDirection DetectSwipe(engine::Vector2 movement) const;
  // The oldest queued swipe, taken off the queue; None when it is empty.
  Swipe::SwipeDirection GetSwipeData();
  int SwipeDataAvailable() const { return static_cast<int>(m_SwipeQueue.size()); }
  void ClearSwipeData() { m_SwipeQueue.clear(); }
  void ResetTracking();
  // Whether a double tap came since the last ask; asking clears it.
  bool HasDoubleTapped();

  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateAccumulating();
  engine::InstanceClaim<InputManager> claim_{Instance, this};
};
