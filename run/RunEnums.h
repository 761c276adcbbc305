#pragma once
// Every enumeration the run shares with the menus, the saved progress and the editor,
// each with its name table (ToString, TryParse and friends in run/enums/EnumNames.h).

#include "run/enums/CellEnums.h"
#include "run/enums/CoinEnums.h"
#include "run/enums/EnumNames.h"
#include "run/enums/GameState.h"
#include "run/enums/KDObstacleType.h"
#include "run/enums/PlayerState.h"
#include "run/enums/PowerUpType.h"
#include "run/enums/QueueableActionType.h"
#include "run/enums/SegmentSpawnLoc.h"
#include "run/enums/WrapMode.h"
