/*
 * Builds the line once per frame from GameData::BestScore and writes it to each text whose handle
 * still resolves.
 */
#include "menus/widgets/ScoreboardScore.h"

#include "platform/text/NumberText.h"
#include "shared/progress/GameData.h"

void ScoreboardScore::Update() {
  const std::string text = "Hi-Score:  " + engine::text::FormatGrouped(GameData::BestScore);
  for (const auto& handle : texts) {
    if (engine::TextMesh2D* mesh = handle.Get())
      mesh->SetText(text);
  }
}
