#pragma once
// The registry of the environment themes' cell models: builds the theme tables once,
// loads a theme's templates when the run lays its first cells and drops them when
// the game returns to the menus. One per process.

#include <vector>

#include "shared/enums/CellEnums.h"

class KVREnvironmentAssetData;

class KVREnvironmentManager {
 public:
  // The manager, made on first use.
  static KVREnvironmentManager& Instance();

  bool m_HasLoadedTheme = false;
  bool m_HasInitialised = false;
  enCellTheme m_CurrentTheme = enCellTheme::NewYork;
  // Every registered model, in registration order.
  std::vector<KVREnvironmentAssetData*> AssetData;

  // Builds the NewYork table once; later calls do nothing.
  void Initialise();
  // Loads the theme's models, first dropping another theme that is loaded; asking
  // for the loaded theme again does nothing.
  void LoadEnvironment(enCellTheme theme);
  // Drops the theme's models and asks the platform to free what nothing uses.
  void UnloadEnvironment(enCellTheme theme);

  static void ResetStatics();
};
