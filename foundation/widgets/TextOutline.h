#pragma once
// A copy of another text that follows it every frame (the shadow or outline
// layer drawn behind a label). The copy is this object's own text mesh.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextMesh2D.h"

class TextOutline : public engine::Component {
 public:
  engine::Handle<engine::TextMesh2D> source;
  engine::Handle<engine::TextMesh2D> target;

 protected:
  void Start() override;
  void Update() override;
};
