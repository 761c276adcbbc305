#pragma once
// The development build's frame-rate counter: the frames drawn per second of real time,
// measured over half a second at a time, as "NN FPS".

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextMesh2D.h"

class FrameRateCounter : public engine::Component {
 public:
  static constexpr float kSampleSeconds = 0.5f;
  engine::Handle<engine::TextMesh2D> label;

 protected:
  void Update() override;

 private:
  float elapsed_ = 0.0f;
  int frames_ = 0;
};
