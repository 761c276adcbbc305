/*
 * Drives the switch's look from one number, t, between 0 and 1: UpdateT moves it frame by frame
 * and RefreshUI derives knob, colours and label layout from it. A change of state goes through the
 * state setter, which starts the slide and then runs SetState. The music and effects switches read
 * SoundController's mute flags in SetUp and in each Update and write them back in SetState, so a
 * mute changed elsewhere moves the switch too.
 */
#include "menuservices/settings/SettingsToggleButton.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "run/audio/SoundController.h"

namespace {

engine::Color Blend(engine::Color a, engine::Color b, float t) {
  using engine::Mathf;
  return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
          Mathf::Lerp(a.a, b.a, t)};
}

}  // namespace

void SettingsToggleButton::state(bool value) {
  // Update calls this each frame with the current value; without the early return the slide would
  // restart every time and SetState would run again.
  if (value == _state)
    return;
  _state = value;
  // The old slide is stopped first, or two routines would pull t in opposite directions. An
  // inactive switch starts none: OnEnable puts t at the right end when it comes back.
  StopCoroutine(slide_);
  if (gameObject().activeInHierarchy())
    slide_ = StartCoroutine(UpdateT());
  // Runs after _state is stored, because the overrides read state().
  SetState();
}

void SettingsToggleButton::SetUp() {
  if (engine::ui::ButtonEventHandler* b = button.Get()) {
    // The handler holds a handle instead of the bare pointer, so a click that arrives after the
    // switch is gone does nothing.
    engine::Handle<SettingsToggleButton> self(this);
    b->onTouchUpInside += [self](auto*, const auto&) {
      if (SettingsToggleButton* toggle = self.Get())
        toggle->OnClick();
    };
  }
  t = _state ? 1.0f : 0.0f;
  RefreshUI();
}

engine::Routine SettingsToggleButton::UpdateT() {
  const float sign = _state ? 1.0f : -1.0f;
  const float target = _state ? 1.0f : 0.0f;
  while (true) {
    // With slideSpeed 0.2 and a frame of 0.02 s the step is 0.1, so a full slide takes about ten
    // frames. A speed of zero or less finishes in one step and avoids the division.
    const float step = slideSpeed > 0.0f ? engine::Time::deltaTime() / slideSpeed : 1.0f;
    t = std::clamp(t + sign * step, 0.0f, 1.0f);
    RefreshUI();
    // The exact comparison works because clamp returns precisely 0 or 1 once t reaches or passes
    // an end.
    if (t == target)
      co_return;
    co_await engine::NextFrame{};
  }
}

void SettingsToggleButton::RefreshUI() {
  using engine::Mathf;
  if (!_rectTrans.Get())
    _rectTrans = gameObject().GetComponent<engine::RectTransform>();
  if (!_image.Get())
    _image = gameObject().GetComponent<engine::Image>();
  float w = 0.0f;
  if (engine::RectTransform* knob = handle.Get()) {
    w = knob->rect().width;
    // The pivot travels from the knob's left edge to its right edge while the anchored x goes from
    // sideOffset to its negative: 5, 0, -5 at t = 0, 0.5, 1.
    knob->SetPivot({t, knob->pivot().y});
    knob->SetAnchoredPosition(
        {Mathf::Lerp(sideOffset, -sideOffset, t), knob->anchoredPosition().y});
  }
  if (engine::Image* image = _image.Get())
    image->color = Blend(offColor, onColor, t);
  if (engine::TextState* label = text.Get()) {
    label->SetColor(Blend(offTextColor, onTextColor, t));
    if (auto* area = label->gameObject().GetComponent<engine::RectTransform>()) {
      // The label makes way for the knob. With a knob 40 wide, the left inset goes from 72 to 32
      // and the right one from 32 to 72; without a knob w is 0 and both stay 32.
      area->SetOffsetMax({Mathf::Lerp(-32.0f, -32.0f - w, t), area->offsetMax().y});
      area->SetOffsetMin({Mathf::Lerp(w + 32.0f, 32.0f, t), area->offsetMin().y});
    }
    label->SetText(_state ? trueText : falseText);
  }
}

void MusicToggle::SetUp() {
  // Read before the base set-up, which places t at the end matching the state and draws it.
  state(!SoundController::MusicMute());
  SettingsToggleButton::SetUp();
}

void MusicToggle::Update() {
  state(!SoundController::MusicMute());
}

void MusicToggle::SetState() {
  // The flag is stored even when there is no SoundController to mute the mixer group at once.
  SoundController::SetMusicMute(!state());
  if (SoundController* sound = SoundController::Instance())
    sound->MuteAudioMixerGroup(AudioMixType::Music, !state());
}

void SFXToggle::SetUp() {
  state(!SoundController::SFXMute());
  SettingsToggleButton::SetUp();
}

void SFXToggle::Update() {
  state(!SoundController::SFXMute());
}

void SFXToggle::SetState() {
  SoundController::SetSFXMute(!state());
  if (SoundController* sound = SoundController::Instance())
    sound->MuteAudioMixerGroup(sound->soundEffectMixerGroup, !state());
}
