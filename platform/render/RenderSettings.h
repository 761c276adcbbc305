#pragma once
// What the scene is drawn against. The sky is a material: "_SkyColor" overhead,
// "_HorizonColor" at the horizon and "_GroundColor" below it, blended by the height of
// the view; its main texture, when there is one, is a band of clouds wrapped round the
// horizon (white where the texture's alpha says). Without a sky the window clears to the
// camera's background colour.

#include <memory>

#include "platform/render/Material.h"

namespace engine {

class RenderSettings {
 public:
  static constexpr const char* kSkyColor = "_SkyColor";
  static constexpr const char* kHorizonColor = "_HorizonColor";
  static constexpr const char* kGroundColor = "_GroundColor";
  // The cloud band's height above the horizon, degrees, and how often it goes round.
  static constexpr const char* kCloudHeight = "_CloudHeight";
  static constexpr const char* kCloudRepeat = "_CloudRepeat";

  static std::shared_ptr<Material> skybox;
  static void Reset();
};

}  // namespace engine
