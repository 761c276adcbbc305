#pragma once
// The game scene's screens as the menu manager finds them. Each is the least its own
// screen needs so far: a panel shown and hidden through the stack, and the operations
// the manager and the run call on it. A screen that grows its own behaviour moves to a
// file of its own.

#include <deque>
#include <string>

#include "menus/IMenu.h"
#include "menus/MenuCardCharacterUnlock.h"
#include "menus/MenuCharacterSelect.h"
#include "menus/MenuFreeRewards.h"
#include "menus/MenuMain.h"
#include "menus/MenuMain2.h"
#include "menus/MenuOptions.h"
#include "menus/MenuPopups.h"
#include "menus/MenuRewardScreen.h"
#include "menus/MenuShop.h"
#include "menus/MenuShowcase.h"
#include "platform/ui/TextMesh2D.h"
#include "runmenus/MenuDailyTask.h"
#include "runmenus/MenuDeath.h"
#include "runmenus/MenuMissions.h"
#include "runmenus/MenuMissionsComplete.h"
#include "runmenus/MenuMysteryCard.h"
#include "runmenus/MenuPause.h"
#include "runmenus/MenuPlay.h"
#include "runmenus/MenuResurrection.h"
#include "shared/enums/PlayerState.h"
#include "shared/progress/Tokens.h"
#include "shared/seams/runmenus/IMenuMissionsComplete.h"
#include "shared/seams/runmenus/IMenuPlay.h"
