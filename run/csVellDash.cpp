/*
 * Keeps the static pointer to the scene's run controller. The controller claims it on waking and
 * releases it on destruction, and a reset function registered at start-up can clear it apart from
 * both.
 */
#include "run/csVellDash.h"

#include "platform/core/StaticState.h"
#include "platform/render/RenderSettings.h"
#include "run/player/GamePlayer.h"
#include "run/track/stCell.h"

csVellDash* csVellDash::_Instance = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&csVellDash::ResetStatics);
}  // namespace

void csVellDash::ResetStatics() {
  _Instance = nullptr;
}

void csVellDash::Awake() {
  claim_.Claim();
}

// The sky is cleared only while it is still this pack's material, so one set by other code stays.
void csVellDash::OnDestroy() {
  claim_.Release();
  // The sky was this scene's; the next scene draws against its own.
  if (HollywoodPack.SkyboxMaterial != nullptr &&
      engine::RenderSettings::skybox == HollywoodPack.SkyboxMaterial)
    engine::RenderSettings::skybox.reset();
}

std::shared_ptr<stCell> csVellDash::FirstCell() {
  if (_Instance == nullptr || _Instance->m_cells.empty())
    return nullptr;
  return _Instance->m_cells.front();
}
