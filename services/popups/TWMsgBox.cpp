/*
 * Queues messages and puts them on one shared panel, one at a time. The static Show appends to the
 * queue of the box in _Instance, and Update takes the front message when none is current.
 * ShowMsgDialog then fills the panel, and a button or the back key ends in FinishMsgDialog, which
 * runs the callback and either shows the next message or hides the panel. m_CurrentMessage decides
 * whether the box is busy.
 */
#include "services/popups/TWMsgBox.h"

#include <algorithm>
#include <cctype>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "platform/ui/ModalLayer.h"
#include "platform/ui/Tween.h"
#include "services/popups/BackKey.h"

TWMsgBox* TWMsgBox::_Instance = nullptr;

namespace {

const bool kRegistered = engine::StaticState::Register(&TWMsgBox::Reset);

// Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for the
// negative values a plain char can hold.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Preferred over the template below for game objects. An empty handle is skipped, which is what
// lets the optional AdLabel stay unset.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get())
    go->SetActive(active);
}

template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
  if (T* c = component.Get())
    c->gameObject().SetActive(active);
}

}  // namespace

void TWMsgBox::Reset() {
  _Instance = nullptr;
}

void TWMsgBox::Awake() {
  claim_.Claim();
}

void TWMsgBox::OnDestroy() {
  claim_.Release();
}

// The parts must be set before this runs: it is the one place where the buttons and the back key
// are wired.
void TWMsgBox::Start() {
  if (!CanMsgBoxShow())
    return;
  // The panel shows only while a message is up, and while it shows it holds all input:
  // nothing behind the question is clicked, and the back key answers it.
  auto& layer = engine::ui::ModalLayer::On(*PanelParent);
  layer.onBack = [self = engine::Handle<TWMsgBox>(this)] {
    if (TWMsgBox* box = self.Get())
      box->OnBackKey();
  };
  ButtonYes->onTouchUpInside += [this](auto*, const auto&) { ButtonYes_OnClick(); };
  ButtonNo->onTouchUpInside += [this](auto*, const auto&) { ButtonNo_OnClick(); };
  ButtonOk->onTouchUpInside += [this](auto*, const auto&) { ButtonOk_OnClick(); };
}

bool TWMsgBox::CanMsgBoxShow() const {
  return PanelParent && ScaleParent && TitleLabel && MainTextLabel && ButtonYes && ButtonNo &&
         ButtonOk;
}

// With no instance the message is dropped and its callback does not run.
void TWMsgBox::Show(const std::string& title, const std::string& message, TWMsgBoxType type,
                    TWMsgBoxHandler callbackHandle) {
  TWMsgBox* box = _Instance;
  if (box == nullptr) {
    TWUtils::EditorDebug::LogWarning("TWMsgBox: Show() - _Instance is null!!!");
    return;
  }
  if (box->CanMsgBoxShow()) {
    // Only queued here, even when the box is idle: the next Update puts it up, and IsShowingDialog
    // stays false until then.
    box->m_MessageBoxQueue.push_back({Upper(title), message, type, std::move(callbackHandle)});
    return;
  }
  if (callbackHandle) {
    TWUtils::EditorDebug::LogWarning(
        "TWMsgBox: Show() - Could not show message box so invoking function");
    // Nobody chose: a question is refused rather than accepted on the player's behalf.
    callbackHandle(type == TWMsgBoxType::OK ? TWMsgBoxResponse::OK : TWMsgBoxResponse::NO);
  }
}

void TWMsgBox::Show(const std::string& title, const std::string& message, TWMsgBoxType type) {
  Show(title, message, type, nullptr);
}

void TWMsgBox::Show(const std::string& title, const std::string& message) {
  Show(title, message, TWMsgBoxType::OK, nullptr);
}

bool TWMsgBox::IsShowingDialog() {
  return _Instance != nullptr && _Instance->m_CurrentMessage.has_value();
}

void TWMsgBox::Update() {
  // Polled before the test below, so that the back key is still read while a message is up.
  BackKey::Poll();
  if (m_CurrentMessage)
    return;
  if (!m_MessageBoxQueue.empty()) {
    // Moved out first, because pop_front destroys the element.
    TWMsgBoxMessage next = std::move(m_MessageBoxQueue.front());
    m_MessageBoxQueue.pop_front();
    ShowMsgDialog(std::move(next));
  } else {
    // Reached on each idle frame, so a panel that starts out active is hidden too.
    HidePanel();
  }
}

bool TWMsgBox::OnBackKey() {
  if (!m_CurrentMessage)
    return false;
  FinishMsgDialog(m_CurrentMessage->MsgType == TWMsgBoxType::YES_NO ? TWMsgBoxResponse::NO
                                                                    : TWMsgBoxResponse::OK);
  return true;
}

void TWMsgBox::HidePanel() {
  engine::GameObject* panel = PanelParent.Get();
  if (panel != nullptr && panel->activeSelf())
    panel->SetActive(false);
}

void TWMsgBox::ShowMsgDialog(TWMsgBoxMessage message) {
  if (!CanMsgBoxShow())
    return;
  // The text is read from m_CurrentMessage from here on, since message has been moved from.
  m_CurrentMessage = std::move(message);
  SetActive(PanelParent, true);
  TitleLabel->SetText(m_CurrentMessage->Title);
  MainTextLabel->SetText(m_CurrentMessage->Message);
  // RETRY sets no parts of its own, so an ad label left on by an earlier YES_NO_AD message has to
  // be cleared here.
  SetActive(AdLabel, false);
  switch (m_CurrentMessage->MsgType) {
    case TWMsgBoxType::YES_NO:
      SetMsgBoxAsTypeYesNo();
      break;
    case TWMsgBoxType::YES_NO_AD:
      SetMsgBoxAsTypeYesNoAd();
      break;
    case TWMsgBoxType::OK:
      SetMsgBoxAsTypeOK();
      break;
    case TWMsgBoxType::RETRY:
      break;  // the buttons stay as the previous message set them
  }
  AnimateMsgBox();
}

// The parts keep their state between messages, so each of these setters switches all three
// buttons, not just the ones it needs.
void TWMsgBox::SetMsgBoxAsTypeOK() {
  SetActive(ButtonYes, false);
  SetActive(ButtonNo, false);
  SetActive(ButtonOk, true);
  SetActive(AdLabel, false);
}

void TWMsgBox::SetMsgBoxAsTypeYesNo() {
  SetActive(ButtonOk, false);
  SetActive(ButtonYes, true);
  SetActive(ButtonNo, true);
  SetActive(AdLabel, false);
}

void TWMsgBox::SetMsgBoxAsTypeYesNoAd() {
  SetMsgBoxAsTypeYesNo();
  // Must follow the call above, which turns the label off.
  SetActive(AdLabel, true);
}

void TWMsgBox::AnimateMsgBox() {
  engine::GameObject* scale = ScaleParent.Get();
  // The last animation left the scale at full size, so it is put back to a quarter before growing
  // again.
  scale->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
  engine::ui::Tween::LocalScale(*scale, {1.0f, 1.0f, 1.0f}, 0.3f);
}

void TWMsgBox::FinishMsgDialog(TWMsgBoxResponse response) {
  if (!m_CurrentMessage)
    return;
  // The message stays current while its callback runs, so what the callback posts
  // queues behind it.
  if (TWMsgBoxHandler callback = m_CurrentMessage->CallBack)
    callback(response);
  // The next message goes up within this same call, without the panel hiding in between. If the
  // callback of A posts B, the queue holds B here, and B replaces A as the current message.
  if (!m_MessageBoxQueue.empty()) {
    TWMsgBoxMessage next = std::move(m_MessageBoxQueue.front());
    m_MessageBoxQueue.pop_front();
    ShowMsgDialog(std::move(next));
    return;
  }
  m_CurrentMessage.reset();
  HidePanel();
}

// "Hi#Yo" shows title "HI" with text "Yo". Without a '#' there is one piece and nothing is shown;
// a third piece, as in "A#B#C", is ignored.
void TWMsgBox::ShowOkDialogFromExternalRequest(const std::string& message) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t hash = message.find('#', start);
    // For the last piece hash is npos, and substr cuts the oversized count to what is left. A
    // trailing '#' makes start equal the length, which substr allows and answers with an empty
    // piece.
    pieces.push_back(message.substr(start, hash - start));
    if (hash == std::string::npos)
      break;
    start = hash + 1;
  }
  if (pieces.size() >= 2)
    Show(pieces[0], pieces[1], TWMsgBoxType::OK);
}
