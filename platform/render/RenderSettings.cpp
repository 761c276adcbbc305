/*
 * Holds the one shared sky material and registers the reset that lets go of it.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/StaticState.h"

namespace engine {

std::shared_ptr<Material> RenderSettings::skybox;

namespace {
const bool kRegistered = StaticState::Register(&RenderSettings::Reset);
}  // namespace

void RenderSettings::Reset() {
  skybox.reset();
}

}  // namespace engine
