#pragma once
// A mission tab with every part set, as the scenes author it: a root at a resting place,
// the texts, four star badges, the skip group with its button and the done marker.

#include <string>

#include "platform/core/GameObject.h"
#include "runmenus/MissionTabObject.h"

namespace runmenus_testing {

inline MissionTabObject BuildTab(const std::string& name, engine::Vector3 rest) {
  MissionTabObject tab;
  engine::GameObject* root = engine::GameObject::Create(name);
  root->transform().SetLocalPosition(rest);
  auto part = [root](const std::string& partName) {
    return engine::GameObject::Create(partName, root);
  };
  tab.ParentObject = root;
  tab.Description = part("Description")->AddComponent<engine::TextMesh2D>();
  tab.Progress = part("Progress")->AddComponent<engine::TextMesh2D>();
  tab.SkipMission = part("SkipGroup");
  tab.SkipMissionButton = tab.SkipMission.Get()->AddComponent<engine::ui::ButtonEventHandler>();
  tab.Skip =
      engine::GameObject::Create("Skip", tab.SkipMission.Get())->AddComponent<engine::TextMesh2D>();
  tab.SkipBack = engine::GameObject::Create("SkipBack", tab.SkipMission.Get())
                     ->AddComponent<engine::TextMesh2D>();
  tab.CompleteMission = part("Complete");
  for (int i = 0; i < 4; ++i)
    tab.Stars.emplace_back(part("Star" + std::to_string(i + 1)));
  return tab;
}

}  // namespace runmenus_testing
