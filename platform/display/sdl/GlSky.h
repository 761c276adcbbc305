#pragma once
// Draws the sky material (see RenderSettings) behind everything, as the camera sees it:
// a grid over the screen whose corners take the colour and the cloud texture of the view
// direction through them, so the horizon sits where the scene's horizon does. Writes no
// depth.

#include "platform/display/sdl/GlTextures.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace engine::display {

void DrawSky(const Camera& camera, const Material& sky, GlTextures& textures);

}  // namespace engine::display
