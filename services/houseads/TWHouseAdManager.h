#pragma once
// The house-advert service: the maker's own cross-promotion, fed from a web
// server. A service of its own, kept across scene loads, made at start-up by
// the loading scene.
//
// Only its one-time set-up exists so far. The feed (clearing cached adverts
// older than a day, the refresh routine that fetches the feed and its media
// through the web request queue, following connectivity changes) is not part
// of this build yet; the set-up says so in the log.

#include "foundation/services/Singleton.h"

class TWHouseAdManager : public Singleton<TWHouseAdManager> {
 protected:
  void Constructor() override;
};
