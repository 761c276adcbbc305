#pragma once
// The editor's small shared pieces: the hand-written JSON text forms every level object
// is written in, the readers that take a level value as the run's loaders do, the
// change test of the models' setters and the rule for item names.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/gui/Gui.h"
#include "run/track/leveldata/LevelJson.h"

namespace DazIvoz {

class REUtility {
 public:
  class JSONParsing {
   public:
    // Each appends "key":value to the text; callers separate pairs with ",".
    static void AppendKeyValueJSONPair(std::string& json, std::string_view key,
                                       std::string_view text);
    static void AppendKeyValueJSONPair(std::string& json, std::string_view key, const char* text) {
      AppendKeyValueJSONPair(json, key, std::string_view(text == nullptr ? "" : text));
    }
    static void AppendKeyValueJSONPair(std::string& json, std::string_view key, int value);
    static void AppendKeyValueJSONPair(std::string& json, std::string_view key, float value);
    static void AppendKeyValueJSONPair(std::string& json, std::string_view key,
                                       engine::Vector3 value);
    static void AppendKeyValueJSONPair(std::string& json, std::string_view key, bool value);

    // The vector as "x,y,z" in quotation marks, two decimals per component.
    static std::string Vec3ToJSON(engine::Vector3 value);
    // Exactly two decimals, ties to even on the float's exact value (1.125 gives "1.12",
    // 0.375 gives "0.38"); a value that rounds to zero is "0.00", never "-0.00".
    static std::string TwoDecimals(float value);
    // The general form, up to 7 significant digits ("0", "12.5", "0.4").
    static std::string GeneralNumber(float value);
    static std::string BoolText(bool value) { return value ? "True" : "False"; }
    static std::string quote(std::string_view text);

    // "x,y,z" read as the run reads it; raises LevelDataError on fewer than three
    // numbers.
    static engine::Vector3 JSONToVec3(std::string_view text);

    // The value under the key as the level format reads it, or the default when the
    // node has no such key or its text is empty. A present value that breaks the
    // format's rule raises LevelDataError, as in the run.
    static bool SafeParse(const LevelValue* node, std::string_view key, bool defaultValue);
    static int SafeParse(const LevelValue* node, std::string_view key, int defaultValue);
    static float SafeParse(const LevelValue* node, std::string_view key, float defaultValue);
    static engine::Vector3 SafeParse(const LevelValue* node, std::string_view key,
                                     engine::Vector3 defaultValue);
  };

  // Modifiers held this frame; the desktop's Command keys reach the game as Ctrl.
  static bool CommandControlHeld();
  static bool ShiftHeld();

  // The mouse in the GUI's coordinates (from the top left), and whether it lies inside a
  // panel's rectangle: what an inspector reports so that a click on it picks nothing.
  static engine::Vector2 GUIMousePosition();
  static bool GUIMouseInside(const engine::gui::Rect& rect);
  // The whole text read as a float ("." as decimal point), or nothing: what the number
  // fields of the inspectors take.
  static std::optional<float> ParseFloat(std::string_view text);
  // "(0.0, 0.5, 0.0)": how the hierarchy names a coin by its place.
  static std::string OneDecimalText(engine::Vector3 value);

  // Names of tiles and segments travel into the JSON texts as they stand, so they may
  // hold no double quote, backslash or control character, and may not be empty.
  static bool IsValidItemName(std::string_view name);

  // The setters' change test: 3D vectors are the same within 1e-5.
  static bool SameValue(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
  }
  template <typename T>
  static bool SameValue(const T& a, const T& b) {
    return a == b;
  }

  // Stores the value when it differs from the field; returns whether it did.
  template <typename T>
  static bool SetIfChanged(T& field, const T& value) {
    if (SameValue(field, value)) {
      return false;
    }
    field = value;
    return true;
  }
};

}  // namespace DazIvoz
