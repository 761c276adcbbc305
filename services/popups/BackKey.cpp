/*
 * Reads the keys at most once a frame and offers a press to the top modal layer or, with none up,
 * to the handlers held in three slots. The state sits in one static that Register, Unregister and
 * Poll change and Reset replaces whole. A consumer's enum value is its slot index, so the enum and
 * the array must grow together.
 */
#include "services/popups/BackKey.h"

#include <array>

#include "platform/core/GuardedCall.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/ModalLayer.h"

namespace BackKey {

namespace {

struct Slot {
  // 0 marks a free slot, since tokens start at 1.
  int token = 0;
  Handler handler;
};

struct State {
  std::array<Slot, 3> slots;
  int nextToken = 1;
  int lastPolledFrame = -1;
};

State& Shared() {
  static State state;
  return state;
}

const bool kRegistered = engine::StaticState::Register(&Reset);

bool Ask(Consumer consumer) {
  // A copy, so a handler that unregisters itself while it runs stays alive.
  const Handler handler = Shared().slots[static_cast<std::size_t>(consumer)].handler;
  if (!handler)
    return false;
  // Stays false if the handler does not run to its end, so the press counts as not taken.
  bool taken = false;
  engine::GuardedCall([&] { taken = handler(); }, "Back key handler");
  return taken;
}

}  // namespace

int Register(Consumer slot, Handler handler) {
  State& state = Shared();
  const int token = state.nextToken++;
  // Replaces the slot's holder: after tokens 1 and 2 for one slot, Unregister(1) matches nothing
  // and the second handler stays.
  state.slots[static_cast<std::size_t>(slot)] = {token, std::move(handler)};
  return token;
}

void Unregister(int token) {
  for (Slot& slot : Shared().slots) {
    if (slot.token == token)
      slot = {};
  }
}

bool Dispatch(bool menusOnly) {
  if (engine::ui::ModalLayer* top = engine::ui::ModalLayer::Top()) {
    if (!menusOnly)
      top->Back();
    return true;
  }
  if (menusOnly)
    return Ask(Consumer::Menus);
  for (Consumer consumer : {Consumer::PopUps, Consumer::Menus, Consumer::QuitPrompt}) {
    if (Ask(consumer))
      return true;
  }
  return false;
}

void Poll() {
  State& state = Shared();
  const int frame = engine::Time::frameCount();
  if (state.lastPolledFrame == frame)
    return;
  // Set before dispatching, so a handler that calls Poll cannot read the same press again.
  state.lastPolledFrame = frame;
  const bool escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
  // Shift+P is the run's way back to the level editor, not a back press.
  const bool shift = engine::Input::GetKey(engine::KeyCode::LeftShift) ||
                     engine::Input::GetKey(engine::KeyCode::RightShift);
  const bool p = !shift && engine::Input::GetKeyDown(engine::KeyCode::P);
  if (escape)
    Dispatch(false);
  else if (p)
    Dispatch(true);
}

void Reset() {
  Shared() = State{};
}

}  // namespace BackKey
