#pragma once
// The older widget toolkit's text label, as state: its text and colour.

#include "platform/ui/TextState.h"

namespace engine::ui {

class Label : public TextState {};

}  // namespace engine::ui
