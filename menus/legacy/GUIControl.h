#pragma once
// An older way of building screens beside the menu stack: a tree of plain control
// objects (not scene components), each with a rectangle scaled to the screen, an
// anchor, children and an active flag, and an update and a draw pass that recurse
// through the children. Nothing in the game builds one; the five kinds below are a
// small library.
//
// Placement: a control keeps its scaled rectangle and draws at its x plus the parent's
// x plus the parent's spare width times the anchor's x (and the same for y).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/SmartTexture2D.h"
#include "foundation/screen/DrawingSettings.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector2.h"
#include "platform/graphics/Texture.h"

class InputManager;

using GUIButtonFunction = std::function<void()>;

class GUIControl {
 public:
  static constexpr float ScaleSpeed = 5.0f;
  static constexpr float ScaleDefaultVelocity = 1.0f;
  static constexpr float ScaleGravity = 0.4f;
  // Set when the pointer lies on a drawn button.
  static bool IsMouseOverLink;

  GUIControl() = default;
  GUIControl(const TWRect& rect, TWScaleType scaleType, engine::Vector2 anchor = {});
  virtual ~GUIControl() = default;

  TWRect m_ControlRectangle;
  TWRect m_DrawRectangle;
  std::vector<std::unique_ptr<GUIControl>> Children;
  int m_ChildrenCount = 0;
  int i = 0;
  engine::Vector2 Anchor;

  virtual void OnUpdate(const TWRect& rect);
  virtual void OnUpdate(const TWRect& rect, engine::Vector2 anchor);
  virtual void OnDraw(const TWRect& rect);
  virtual void OnActivated() {}

  bool Active() const { return active_; }
  // Setting it true calls OnActivated.
  void SetActive(bool active);
  void SetActiveRecursively(bool active);
  template <class T>
  T* AddChild(std::unique_ptr<T> child) {
    T* added = child.get();
    Children.push_back(std::move(child));
    return added;
  }

  static TWRect ScaleRectByScaleType(const TWRect& rect, TWScaleType scaleType);
  // Where a control of that rectangle draws in the parent's rectangle.
  static TWRect Placed(const TWRect& control, const TWRect& parent, engine::Vector2 anchor);
  // Whether the two overlap along x.
  static bool OverlapsHorizontally(const TWRect& a, const TWRect& b);

 protected:
  // Anchored placement, only when the parent's rectangle changed since the last pass.
  void PlaceWhenParentMoved(const TWRect& parent);

 private:
  bool active_ = true;
  bool placedOnce_ = false;
  TWRect lastParent_;
};

class GUIButtonControl : public GUIControl {
 public:
  GUIButtonControl(std::string style, std::string text, const TWRect& rect,
                   GUIButtonFunction onClick, TWScaleType scaleType, engine::Vector2 anchor = {});

  std::string Style;
  std::string Text;
  GUIButtonFunction OnClick;
  bool Pulsing = false;
  bool Animated = true;
  float Scale = 1.0f;
  float Velocity = 0.0f;

  using GUIControl::OnUpdate;
  void OnUpdate(const TWRect& rect) override;
  void OnDraw(const TWRect& rect) override;
  void OnActivated() override;

  // The draw rectangle scaled about its centre by the current scale.
  TWRect ScaledDrawRectangle() const;

 private:
  float pulseDirection_ = -1.0f;
};

class GUILabelControl : public GUIControl {
 public:
  GUILabelControl(std::string text, const TWRect& rect, std::string style, TWScaleType scaleType);

  std::string Text;
  std::string Style;

  using GUIControl::OnUpdate;
  void OnUpdate(const TWRect& rect) override;
  void OnDraw(const TWRect& rect) override;
};

class GUIRectangleControl : public GUIControl {
 public:
  GUIRectangleControl(const TWRect& rect, TWScaleType scaleType);

  using GUIControl::OnUpdate;
  void OnUpdate(const TWRect& rect) override;
  void OnDraw(const TWRect& rect) override;
};

class GUIScrollViewControl : public GUIControl {
 public:
  static constexpr float kMaxStep = 50.0f;
  static constexpr float kDecay = 40.0f;  // per second

  // Listens to the scene's input manager's touches, when there is one, until it goes.
  GUIScrollViewControl(const TWRect& rect, const TWRect& viewRect, TWScaleType scaleType);
  ~GUIScrollViewControl() override;
  GUIScrollViewControl(const GUIScrollViewControl&) = delete;
  GUIScrollViewControl& operator=(const GUIScrollViewControl&) = delete;

  TWRect m_ViewRectangle;
  engine::Vector2 ScrollPosition;
  float Velocity = 0.0f;
  bool Touching = false;

  // The input manager's touch events; moves and ends count only on the statistics
  // screen.
  void OnTouchBegin();
  void OnTouchMoved(float touchDeltaTime, float deltaY);
  void OnTouchEnded();

  bool IsScrollAtTop() const { return ScrollPosition.y <= 0.0f; }
  bool IsScrollAtBottom() const;

  using GUIControl::OnUpdate;
  void OnUpdate(const TWRect& rect) override;
  void OnDraw(const TWRect& rect) override;

 private:
  engine::Handle<InputManager> input_;
  engine::EventToken began_ = 0, moved_ = 0, ended_ = 0;
};

class GUITextureControl : public GUIControl {
 public:
  GUITextureControl(std::shared_ptr<engine::Texture> texture, const TWRect& rect,
                    TWScaleType scaleType, engine::Vector2 anchor = {});
  GUITextureControl(SmartTexture2D texture, const TWRect& rect, TWScaleType scaleType,
                    engine::Vector2 anchor = {});

  float Alpha = 1.0f;

  std::shared_ptr<engine::Texture> Texture();
  using GUIControl::OnUpdate;
  void OnUpdate(const TWRect& rect) override;
  void OnDraw(const TWRect& rect) override;

 private:
  std::shared_ptr<engine::Texture> texture_;
  SmartTexture2D smart_;
};
