#pragma once
// Every enumeration the run shares with the menus, the saved progress and the editor,
// each with its name table (ToString, TryParse and friends in shared/enums/EnumNames.h).

#include "shared/enums/CellEnums.h"
#include "shared/enums/CoinEnums.h"
#include "shared/enums/EnumNames.h"
#include "shared/enums/GameState.h"
#include "shared/enums/KDObstacleType.h"
#include "shared/enums/PlayerState.h"
#include "shared/enums/PowerUpType.h"
#include "shared/enums/QueueableActionType.h"
#include "shared/enums/SegmentSpawnLoc.h"
#include "shared/enums/WrapMode.h"
