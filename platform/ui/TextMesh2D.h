#pragma once
// The 2D sprite toolkit's text widget, as state: the text it shows and its colour.

#include "platform/ui/TextState.h"

namespace engine {

class TextMesh2D : public TextState {};

}  // namespace engine
