#pragma once
// The settings panel's sliding on/off switch: a pill-shaped button whose knob
// slides from side to side on the game's frame time while the background and the
// label blend between their off and on colours and the label shows the state's
// text. Subclasses decide what a change of state does and where the state comes
// from.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextState.h"

class SettingsToggleButton : public engine::Component {
 public:
  float slideSpeed = 0.2f;  // seconds for a full slide
  engine::Handle<engine::ui::ButtonEventHandler> button;
  engine::Handle<engine::RectTransform> handle;
  engine::Handle<engine::TextState> text;
  std::string trueText;
  std::string falseText;
  engine::Color offColor;
  engine::Color onColor;
  engine::Color offTextColor;
  engine::Color onTextColor;
  float sideOffset = 5.0f;
  float t = 0.0f;  // 0 off, 1 on

  bool state() const { return _state; }
  // A different value starts the slide towards it and runs SetState.
  void state(bool value);

  virtual void OnClick() { state(!_state); }
  void RefreshUI();

 protected:
  // What a change of state does.
  virtual void SetState() {}
  // The set-up at creation: the click, the slide position and the drawing.
  virtual void SetUp();
  void Awake() override { SetUp(); }
  void OnEnable() override { t = _state ? 1.0f : 0.0f; }

  engine::Routine UpdateT();

 private:
  engine::Handle<engine::RectTransform> _rectTrans;
  engine::Handle<engine::Image> _image;
  bool _state = false;
  engine::RoutineHandle slide_{};
};

// The music switch: on while the music is not muted ("TWMusicMute").
class MusicToggle : public SettingsToggleButton {
 protected:
  void SetUp() override;
  void Update() override;
  void SetState() override;
};

// The sound-effects switch: on while the effects are not muted ("TWSFXMute").
class SFXToggle : public SettingsToggleButton {
 protected:
  void SetUp() override;
  void Update() override;
  void SetState() override;
};
