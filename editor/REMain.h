#pragma once
// The level editor's controller. The game scene reads only its test flags (RETestFlags,
// which it inherits), which say whether the run is a test of the editor's level and how
// fast it goes.

#include "editor/seams/RETestFlags.h"

namespace DazIvoz {

class REMain : public RETestFlags {};

}  // namespace DazIvoz
