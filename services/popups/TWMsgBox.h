#pragma once
// The game's modal message box: one authored panel that shows one message at a time
// from a first-in, first-out queue and reports the player's answer to a callback.
//
//   TWMsgBox::Show("Skip Mission", "Skip it for 7,500 coins?", TWMsgBoxType::YES_NO,
//                  [](TWMsgBoxResponse r) { if (r == TWMsgBoxResponse::YES) ...; });
//
// The panel is a modal layer while it shows (engine::ui::ModalLayer): it alone takes
// clicks and keys. The back key answers the question on screen (NO for a yes/no
// question, OK otherwise) and goes no further. A box whose parts are not all set cannot ask: it
// answers at once, OK for an OK message and NO for a question, so that a caller waiting on the
// answer goes on without a choice the player never made.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"

enum class TWMsgBoxType { YES_NO = 0, OK = 1, YES_NO_AD = 2, RETRY = 3 };
enum class TWMsgBoxResponse { YES = 0, NO = 1, OK = 2 };
using TWMsgBoxHandler = std::function<void(TWMsgBoxResponse)>;

class TWMsgBox : public engine::Component {
 public:
  struct TWMsgBoxMessage {
    std::string Title;
    std::string Message;
    TWMsgBoxType MsgType = TWMsgBoxType::OK;
    TWMsgBoxHandler CallBack;
  };

  static TWMsgBox* _Instance;

  // Authored parts.
  engine::Handle<engine::GameObject> PanelParent;
  engine::Handle<engine::GameObject> ScaleParent;
  engine::Handle<engine::GameObject> AdLabel;  // optional
  engine::Handle<engine::TextMesh2D> TitleLabel;
  engine::Handle<engine::TextMesh2D> MainTextLabel;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonYes;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonNo;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonOk;

  static void Show(const std::string& title, const std::string& message, TWMsgBoxType type,
                   TWMsgBoxHandler callbackHandle);
  static void Show(const std::string& title, const std::string& message, TWMsgBoxType type);
  static void Show(const std::string& title, const std::string& message);
  static bool IsShowingDialog();

  // Native code's request: title and message joined by '#'.
  void ShowOkDialogFromExternalRequest(const std::string& message);

  void ButtonYes_OnClick() { FinishMsgDialog(TWMsgBoxResponse::YES); }
  void ButtonNo_OnClick() { FinishMsgDialog(TWMsgBoxResponse::NO); }
  void ButtonOk_OnClick() { FinishMsgDialog(TWMsgBoxResponse::OK); }

  bool CanMsgBoxShow() const;
  const TWMsgBoxMessage* CurrentMessage() const {
    return m_CurrentMessage ? &*m_CurrentMessage : nullptr;
  }
  std::size_t QueuedCount() const { return m_MessageBoxQueue.size(); }

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowMsgDialog(TWMsgBoxMessage message);
  void FinishMsgDialog(TWMsgBoxResponse response);
  void SetMsgBoxAsTypeOK();
  void SetMsgBoxAsTypeYesNo();
  void SetMsgBoxAsTypeYesNoAd();
  void AnimateMsgBox();
  void HidePanel();
  bool OnBackKey();

  engine::InstanceClaim<TWMsgBox> claim_{_Instance, this};
  std::deque<TWMsgBoxMessage> m_MessageBoxQueue;
  std::optional<TWMsgBoxMessage> m_CurrentMessage;
};
