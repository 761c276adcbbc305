#pragma once
// On the daily-word letter pick-up: the material that shows the letter's texture
// (as its "_MainTex").

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class LetterMaterial : public engine::Component {
 public:
  std::shared_ptr<engine::Material> letterMat;  // scene data
};
