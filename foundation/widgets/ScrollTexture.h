#pragma once
// Scrolls the main texture of a renderer's own material along v, wrapping at 1.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Renderer.h"

class ScrollTexture : public engine::Component {
 public:
  float scrollSpeed = 50.0f;
  float offset = 0.0f;
  engine::Handle<engine::MeshRenderer> meshRenderer;

 protected:
  void Update() override;
};
