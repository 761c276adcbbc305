#pragma once
// The activators of the pop-ups the game opens by request.

#include "services/popups/PopUpActivator.h"

namespace Activators {

// Opens the quit prompt (the back key with nothing else to close).
class QuitGameActivator : public PopUps::PopUpActivator<QuitGameActivator> {};

}  // namespace Activators
