#pragma once
// Which clips the game audio controller's fields hold. The scene's content is a set
// of settings naming, for each field, a resource path (a single clip) or a list of
// paths (a group):
//
//   {"MainMusic": "Sounds/MainMusic", "Jumps": ["Sounds/Jump1", "Sounds/Jump2"]}
//
// The shipped settings are "Audio/GameAudioClips" (written with the placeholder
// sounds by tools/audio/make_sounds.py).

#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "run/audio/GameAudioController.h"

class GameAudioClips {
 public:
  static constexpr std::string_view kShippedPath = "Audio/GameAudioClips";

  // One of the controller's clip fields: exactly one of the two members is set.
  struct Field {
    std::string_view name;
    GameAudioController::Clip GameAudioController::*clip;
    GameAudioController::ClipGroup GameAudioController::*group;
  };
  // Every field the scene fills, in declaration order (not CurrentGrind, which the
  // controller sets itself).
  static std::span<const Field> Fields();

  // Gives the named fields their clips; fields the settings leave out keep theirs.
  // An unknown field, a value of the wrong shape or a clip that does not load is
  // logged; the rest still load. False when anything was logged.
  static bool Apply(GameAudioController& controller, const nlohmann::json& settings);
  // The shipped settings; false (logged) when they are missing or unreadable.
  static bool LoadShipped(GameAudioController& controller);
};
