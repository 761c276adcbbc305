/*
 * Advances the offset by frame time and keeps its fraction; fmod retains the sign, so a negative
 * speed gives offsets between -1 and 0.
 */
#include "foundation/widgets/ScrollTexture.h"

#include <cmath>

#include "platform/core/Time.h"

void ScrollTexture::Update() {
  offset = std::fmod(offset + engine::Time::deltaTime() * scrollSpeed, 1.0f);
  if (engine::MeshRenderer* r = meshRenderer.Get())
    r->material().SetTextureOffset(engine::Material::kMainTexture, {0.0f, offset});
}
