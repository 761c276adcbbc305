#pragma once
// The missions-complete menu as the run sees it: the run sets its rank bar, without
// animation, at scene start and at every run start. The menu implements it; the run finds
// it as IMenuManager::m_MissionComplete.

class IMenuMissionsComplete {
 public:
  // Writes the current rank's multiplier texts and sets the rank bar's fill at once.
  virtual void SetBarExternal() = 0;

 protected:
  ~IMenuMissionsComplete() = default;
};
