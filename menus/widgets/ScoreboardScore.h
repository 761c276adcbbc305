#pragma once
// Keeps every text of its list showing the best score ("Hi-Score:  12,345").

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextMesh2D.h"

class ScoreboardScore : public engine::Component {
 public:
  std::vector<engine::Handle<engine::TextMesh2D>> texts;

 protected:
  void Update() override;
};
