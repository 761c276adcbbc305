/*
 * Turns the frame's touches into events for listeners. Update follows one of two paths: the
 * accumulating one adds up a finger's movement, queues a direction once the sum passes a
 * threshold, and drains the queue after the touches are handled; the other asks the swipe
 * controller for a direction. Both end in OnTouchSwipe.
 */
#include "run/input/InputManager.h"

#include <cmath>

#include "foundation/screen/DrawingSettings.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"

using Direction = Swipe::SwipeDirection;
using engine::Touch;
using engine::TouchPhase;

InputManager* InputManager::Instance = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&InputManager::ResetStatics);
}  // namespace

void InputManager::ResetStatics() {
  Instance = nullptr;
}

void InputManager::Awake() {
  (void)kRegistered;
  claim_.Claim();
  swipeController = std::make_unique<SwipeController>();
}

void InputManager::Start() {
  // Scales from the defaults rather than the current values, so running it again wouldn't scale
  // twice. At a height of 960 or more the thresholds stay as they are.
  if (engine::Device::ScreenHeight() < 960) {
    MinXSwipeDelta = DefaultXSwipeDelta * DrawingSettings::HeightMultiplier();
    MinYSwipeDelta = DefaultYSwipeDelta * DrawingSettings::HeightMultiplier();
  }
}

void InputManager::OnDestroy() {
  claim_.Release();
}

void InputManager::Update() {
  if (useSwipeMethod1) {
    UpdateAccumulating();
    return;
  }
  if (!swipeController)
    return;
  const Direction direction = swipeController->HandleControls(*this);
  if (direction != Direction::None)
    OnTouchSwipe(direction);
}

void InputManager::UpdateAccumulating() {
  if (m_DoubleTapCountdown > 0.0f)
    m_DoubleTapCountdown -= engine::Time::deltaTime();
  // The frame's touches stay as sampled until the next frame's input phase; each is
  // copied out before its handlers run.
  const std::vector<Touch>& touches = engine::Input::touches();
  // Chosen anew each frame: when the first finger is gone, the next one in the list takes over.
  // The other fingers are ignored.
  if (!touches.empty())
    m_FirstTouchIndex = touches.front().fingerId;
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const Touch touch = touches[i];
    if (touch.fingerId != m_FirstTouchIndex)
      continue;
    // The tap count stays at 2 while the second tap is held, so a held double tap
    // repeats once per spacing.
    if (m_DoubleTapCountdown <= 0.0f && touch.tapCount >= 2) {
      m_HasDoubleTapped = true;
      OnTouchDoubleTap(touch);
      m_DoubleTapCountdown = kDoubleTapSpacing;
    }
    switch (touch.phase) {
      case TouchPhase::Began:
        OnTouchBegin(touch);
        break;
      case TouchPhase::Moved:
        OnTouchMoved(touch);
        if (m_Tracking) {
          m_PositionTrack += touch.deltaPosition;
          const Direction direction = DetectSwipe(m_PositionTrack);
          if (direction != Direction::None) {
            m_SwipeQueue.push_back(direction);
            // One swipe per touch: tracking stays off until the touch ends or is cancelled, when
            // ResetTracking starts a new sum.
            m_Tracking = false;
          }
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        OnTouchEnded(touch);
        // A touch too short for a swipe queues None, which holds back the rest of the
        // queue until the next frame.
        if (m_Tracking)
          m_SwipeQueue.push_back(DetectSwipe(m_PositionTrack));
        ResetTracking();
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  // None stands for both an empty queue and a queued None, and either ends the loop. With None and
  // then Left queued, this pass removes None and Left waits for the next one.
  for (Direction direction = GetSwipeData(); direction != Direction::None;
       direction = GetSwipeData())
    OnTouchSwipe(direction);
}

Direction InputManager::DetectSwipe(engine::Vector2 movement) const {
  // Fractions are dropped before comparing, and the tests are strict. With both thresholds at 30,
  // a movement of (30.9, -30.2) becomes 30 against 30: the tie goes to the vertical test, 30 isn't
  // above 30, and there is no swipe. A movement of (12, 31) gives Up.
  const float ax = std::trunc(std::abs(movement.x));
  const float ay = std::trunc(std::abs(movement.y));
  if (ax > ay) {
    if (ax > MinXSwipeDelta)
      return movement.x > 0.0f ? Direction::Right : Direction::Left;
    return Direction::None;
  }
  if (ay > MinYSwipeDelta)
    return movement.y > 0.0f ? Direction::Up : Direction::Down;
  return Direction::None;
}

Direction InputManager::GetSwipeData() {
  if (m_SwipeQueue.empty())
    return Direction::None;
  const Direction direction = m_SwipeQueue.front();
  m_SwipeQueue.pop_front();
  return direction;
}

void InputManager::ResetTracking() {
  m_Tracking = true;
  m_PositionTrack = {};
}

// A double tap is remembered until someone asks, and asking clears it, so only the first of two
// askers sees it.
bool InputManager::HasDoubleTapped() {
  const bool tapped = m_HasDoubleTapped;
  m_HasDoubleTapped = false;
  return tapped;
}

// Like the other raisers below, it passes this manager as the sender and does nothing when there
// are no listeners.
void InputManager::OnTouchBegin(const Touch& touch) {
  if (TouchBegin.Count() > 0)
    TouchBegin.Raise(this, touch);
}

void InputManager::OnTouchMoved(const Touch& touch) {
  if (TouchMoved.Count() > 0)
    TouchMoved.Raise(this, touch);
}

void InputManager::OnTouchEnded(const Touch& touch) {
  if (TouchEnded.Count() > 0)
    TouchEnded.Raise(this, touch);
}

void InputManager::OnTouchSwipe(Direction direction) {
  if (TouchSwipe.Count() > 0)
    TouchSwipe.Raise(this, direction);
}

void InputManager::OnTouchTap(const Touch& touch) {
  if (TouchTap.Count() > 0)
    TouchTap.Raise(this, touch);
}

void InputManager::OnTouchDoubleTap(const Touch& touch) {
  if (TouchDoubleTap.Count() > 0)
    TouchDoubleTap.Raise(this, touch);
}
