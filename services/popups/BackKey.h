#pragma once
// The one reader of the back key. While a modal layer is up (engine::ui::ModalLayer: the
// message box, a pop-up, the consent question, a reward overlay, a full-screen advert)
// a press reaches the top layer alone: Escape gets that layer's own answer (the message
// box answers its question, a pop-up goes to the pop-up manager; the consent question
// and a full-screen advert have none and hold the key), and P is swallowed. Nothing
// behind the layer hears either. Otherwise Escape reaches exactly one consumer per
// press, asked in this order until one takes it:
//   PopUps      the pop-up manager closes a stacked pop-up (or an in-game go-back)
//   Menus       the top menu's back operation
//   QuitPrompt  the pop-up manager's quit question, only when nothing above took it
// P reaches the menus only, and not with Shift held (Shift+P returns to the level
// editor). Escape and P in the same frame count as one press.
//
// Each consumer registers one handler for its slot (the latest registration holds the
// slot) and calls Poll from its Update; the first Poll of a frame reads the keys and
// dispatches, later ones that frame do nothing, so the press is read once whoever
// updates first.

#include <functional>

namespace BackKey {

enum class Consumer { PopUps = 0, Menus = 1, QuitPrompt = 2 };

// True when the handler took the press.
using Handler = std::function<bool()>;

// Returns a token for Unregister.
int Register(Consumer slot, Handler handler);
// Frees the slot when the token still holds it.
void Unregister(int token);

// Reads the keys once per frame and dispatches a press.
void Poll();
// Dispatches one press as if the key went down now: Escape (false) or P (true).
// Returns whether a consumer took it.
bool Dispatch(bool menusOnly);

void Reset();

}  // namespace BackKey
