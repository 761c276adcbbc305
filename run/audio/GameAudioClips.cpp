/*
 * Fills the sound controller's clip fields from JSON settings. LoadShipped reads and parses the
 * text, then hands the object to Apply, which looks up each key in a fixed table of member
 * pointers and loads the paths it names. Errors are logged and add up to a single false result,
 * without stopping the remaining entries from loading.
 */
#include "run/audio/GameAudioClips.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/logging/EditorDebug.h"
#include "platform/assets/Resources.h"

namespace {
using Field = GameAudioClips::Field;

// The names are the keys the settings must use, spelled exactly. In each row one of the two
// pointers is null, and Apply tells a single clip from a group by that. A clip field added to the
// controller needs a row here, or its key is reported as unknown. The array's length is deduced
// from the rows.
constexpr std::array kFields{
    Field{"MoneyChings", nullptr, &GameAudioController::MoneyChings},
    Field{"MenuForward", &GameAudioController::MenuForward, nullptr},
    Field{"MenuBack", &GameAudioController::MenuBack, nullptr},
    Field{"MenuBongoTry", &GameAudioController::MenuBongoTry, nullptr},
    Field{"ShopUpgrade", &GameAudioController::ShopUpgrade, nullptr},
    Field{"MenuAchievement", &GameAudioController::MenuAchievement, nullptr},
    Field{"MenuMultiplierPower", &GameAudioController::MenuMultiplierPower, nullptr},
    Field{"Countdown", &GameAudioController::Countdown, nullptr},
    Field{"CountdownGo", &GameAudioController::CountdownGo, nullptr},
    Field{"ScoreTally", &GameAudioController::ScoreTally, nullptr},
    Field{"ScoreTallyEnd", &GameAudioController::ScoreTallyEnd, nullptr},
    Field{"StandardUIClick", &GameAudioController::StandardUIClick, nullptr},
    Field{"UIUnlock", &GameAudioController::UIUnlock, nullptr},
    Field{"BackUIClick", &GameAudioController::BackUIClick, nullptr},
    Field{"HighScore", &GameAudioController::HighScore, nullptr},
    Field{"HighScoreSting", &GameAudioController::HighScoreSting, nullptr},
    Field{"Star", &GameAudioController::Star, nullptr},
    Field{"GameOverTimer", &GameAudioController::GameOverTimer, nullptr},
    Field{"RideNormal", &GameAudioController::RideNormal, nullptr},
    Field{"RideFreewheel", &GameAudioController::RideFreewheel, nullptr},
    Field{"RidePower", &GameAudioController::RidePower, nullptr},
    Field{"Flying", &GameAudioController::Flying, nullptr},
    Field{"WoodRamp", &GameAudioController::WoodRamp, nullptr},
    Field{"WaterSplash", &GameAudioController::WaterSplash, nullptr},
    Field{"Jumps", nullptr, &GameAudioController::Jumps},
    Field{"Slides", nullptr, &GameAudioController::Slides},
    Field{"Lands", nullptr, &GameAudioController::Lands},
    Field{"SkidLands", nullptr, &GameAudioController::SkidLands},
    Field{"Dodges", nullptr, &GameAudioController::Dodges},
    Field{"Grinds", nullptr, &GameAudioController::Grinds},
    Field{"BusHits", nullptr, &GameAudioController::BusHits},
    Field{"DefaultHits", nullptr, &GameAudioController::DefaultHits},
    Field{"SignHits", nullptr, &GameAudioController::SignHits},
    Field{"WoodHits", nullptr, &GameAudioController::WoodHits},
    Field{"MaleMegaRamps", nullptr, &GameAudioController::MaleMegaRamps},
    Field{"FemaleMegaRamps", nullptr, &GameAudioController::FemaleMegaRamps},
    Field{"MegaRamp", &GameAudioController::MegaRamp, nullptr},
    Field{"GliderOpen", &GameAudioController::GliderOpen, nullptr},
    Field{"GliderClose", &GameAudioController::GliderClose, nullptr},
    Field{"Springs", nullptr, &GameAudioController::Springs},
    Field{"HelicopterRope", &GameAudioController::HelicopterRope, nullptr},
    Field{"HelmetLost", &GameAudioController::HelmetLost, nullptr},
    Field{"BusMovings", nullptr, &GameAudioController::BusMovings},
    Field{"BusStationarys", nullptr, &GameAudioController::BusStationarys},
    Field{"CarSkid", &GameAudioController::CarSkid, nullptr},
    Field{"MagnetOn", &GameAudioController::MagnetOn, nullptr},
    Field{"MagnetOff", &GameAudioController::MagnetOff, nullptr},
    Field{"PowerupPickup", &GameAudioController::PowerupPickup, nullptr},
    Field{"PickupLetter", &GameAudioController::PickupLetter, nullptr},
    Field{"DeathRocketStart", &GameAudioController::DeathRocketStart, nullptr},
    Field{"HelmetEquip", &GameAudioController::HelmetEquip, nullptr},
    Field{"DeathRocketHitGround", &GameAudioController::DeathRocketHitGround, nullptr},
    Field{"CardFlip", &GameAudioController::CardFlip, nullptr},
    Field{"SpellPoof", &GameAudioController::SpellPoof, nullptr},
    Field{"Whoosh", &GameAudioController::Whoosh, nullptr},
    Field{"FlipPop", &GameAudioController::FlipPop, nullptr},
    Field{"MainMusic", &GameAudioController::MainMusic, nullptr},
    Field{"AmbientNoise", &GameAudioController::AmbientNoise, nullptr},
};

// A plain scan with an exact, case-sensitive comparison. The pointer returned leads into the
// constant table, so it stays valid for the whole run.
const Field* FindField(std::string_view name) {
  for (const Field& f : kFields)
    if (f.name == name)
      return &f;
  return nullptr;
}

// The clip at the path, or null with a logged line.
engine::AudioClipPtr LoadClip(const nlohmann::json& path, std::string_view field) {
  // Checked first because reading a non-string JSON value as a string would throw.
  if (!path.is_string()) {
    TWUtils::EditorDebug::LogError(
        "GameAudioClips: {0} names a clip by something that is not a path", field);
    return nullptr;
  }
  // Load logs a path it cannot find.
  return engine::AudioClip::Load(path.get<std::string>());
}
}  // namespace

std::span<const Field> GameAudioClips::Fields() {
  return kFields;
}

// Works entry by entry and has no rollback: when it returns false, the entries that were good have
// already been applied. An empty object is valid, changes nothing and returns true.
bool GameAudioClips::Apply(GameAudioController& controller, const nlohmann::json& settings) {
  if (!settings.is_object()) {
    TWUtils::EditorDebug::LogError("GameAudioClips: the settings are not an object");
    return false;
  }
  bool clean = true;
  for (const auto& [name, value] : settings.items()) {
    const Field* field = FindField(name);
    if (field == nullptr) {
      TWUtils::EditorDebug::LogError("GameAudioClips: the controller has no sound field {0}", name);
      clean = false;
      continue;
    }
    // A row with a clip pointer takes one path; rows that get past this block are groups.
    if (field->clip != nullptr) {
      engine::AudioClipPtr clip = LoadClip(value, name);
      // The test has to come before the move on the next line, which empties the local pointer. A
      // clip that failed to load is still assigned, so the field becomes null and does not keep
      // its earlier clip.
      clean = clean && clip != nullptr;
      controller.*(field->clip) = std::move(clip);
      continue;
    }
    // A wrong shape skips the whole group, leaving the clips the controller already had in it.
    if (!value.is_array()) {
      TWUtils::EditorDebug::LogError("GameAudioClips: {0} is a group and needs a list of paths",
                                     name);
      clean = false;
      continue;
    }
    // Built aside and moved in at the end, so the new list replaces the old one and is not
    // appended to it. Paths that fail are left out: with three paths and one bad, the group holds
    // two clips and the result is false. An empty list gives an empty group and is no error.
    GameAudioController::ClipGroup group;
    for (const auto& path : value) {
      if (engine::AudioClipPtr clip = LoadClip(path, name))
        group.push_back(std::move(clip));
      else
        clean = false;
    }
    controller.*(field->group) = std::move(group);
  }
  return clean;
}

bool GameAudioClips::LoadShipped(GameAudioController& controller) {
  const auto text = engine::Resources::LoadText(std::string(kShippedPath));
  if (!text) {
    TWUtils::EditorDebug::LogError("GameAudioClips: no settings at {0}", kShippedPath);
    return false;
  }
  // The last argument turns parse exceptions off; bad text then yields a discarded value, which
  // the next check catches.
  const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
  if (settings.is_discarded()) {
    TWUtils::EditorDebug::LogError("GameAudioClips: {0} is not JSON", kShippedPath);
    return false;
  }
  return Apply(controller, settings);
}
