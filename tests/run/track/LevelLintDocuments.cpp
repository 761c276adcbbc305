/*
 * Turns the two JSON texts of a level into plain records and collects complaints instead of
 * stopping at the first one. ReadLevel parses each text, then hands its elements to ReadTile and
 * ReadSegment, which pull values through one shared Reader. The Reader appends to the error lists
 * inside the LevelDocuments being built, under a label that At has to set first. A refused value
 * leaves a load error and a default such as 0 or an empty text, so reading goes on.
 * CoinSetPositions stands apart and works out coin places from a set already read.
 */
#include "tests/run/track/LevelLintDocuments.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace levellint {

// The order is part of the format: Enumeration uses a decimal text as an index into these lists,
// so "2" read against this one gives Hill_Down. Inserting or moving a member changes what numbered
// documents mean.
const std::vector<std::string> kCellTypes = {"StartTile",
                                             "Run",
                                             "Hill_Down",
                                             "Mega_Ramp",
                                             "Mega_Ramp_Start",
                                             "Half_Pipe",
                                             "Half_Pipe_End",
                                             "AreaTransition",
                                             "Small_Bridge",
                                             "Tunnel_Start",
                                             "Tunnel",
                                             "Bridge",
                                             "Bridge_Left_Lane",
                                             "Bridge_Right_Lane",
                                             "Bridge_Middle_Lane",
                                             "Bridge_Two_Lane",
                                             "Broken_Bridge",
                                             "Broken_Bridge_Center",
                                             "Broken_Bridge_Left",
                                             "Broken_Bridge_Right",
                                             "RoadBridge",
                                             "Park_Gate",
                                             "Park_Underpass_End",
                                             "Underpass_Start",
                                             "City_Underpass_End",
                                             "Underpass_Tile",
                                             "City_Bridge_Start",
                                             "City_Bridge_End",
                                             "TutorialEnd"};

const std::vector<std::string> kPowerUpTypes = {
    "CoinMultiplier",     "Magnet",     "ScoreMultiplier", "DailyTaskLetter", "Random",
    "MonthlyCollectable", "MysteryBox", "DoubleJump",      "Helmet",          "ChristmasPresent"};

const std::vector<std::string> kObstacleTypes = {"BUS",
                                                 "BUS_MINI",
                                                 "BENDY_BUS",
                                                 "BENDY_BUS_2",
                                                 "SAFE_BUS",
                                                 "BOLLARD",
                                                 "PIPE",
                                                 "PIPE_LONG",
                                                 "PIPE_CHOCK",
                                                 "RAMP",
                                                 "SPRING_PLATFORM",
                                                 "GRIND_SECTION",
                                                 "GRIND_SECTION_HIGH",
                                                 "GRIND_SECTION_UP",
                                                 "GRIND_SECTION_DOWN",
                                                 "GRIND_SECTION_LEFT_RIGHT",
                                                 "GRIND_SECTION_RIGHT_LEFT",
                                                 "GRIND_SECTION_LEFT_RIGHT_HIGH",
                                                 "GRIND_SECTION_RIGHT_LEFT_HIGH",
                                                 "ROAD_SIGN",
                                                 "TAXI",
                                                 "TRAFFIC_CALM_MID",
                                                 "TRAFFIC_CALM_SIDE",
                                                 "TRAFFIC_CALM_SIDE_MIRROR",
                                                 "AMERICAN_FOOTBALLER",
                                                 "BANANA",
                                                 "BURGER",
                                                 "COFFEE_DEAD",
                                                 "COFFEE_WAVING",
                                                 "ROAD_WORKS",
                                                 "TREX",
                                                 "FAT_MAN",
                                                 "FENCE",
                                                 "FENCE_JUMP",
                                                 "FENCE_DUCK",
                                                 "ARROW_DUCK",
                                                 "GRIND_SECTION_LEFT_RIGHT_KERB",
                                                 "GRIND_SECTION_RIGHT_LEFT_KERB",
                                                 "GRIND_SECTION_DOWN_KERB",
                                                 "GRIND_SECTION_HIGH_KERB",
                                                 "GRIND_SECTION_KERB",
                                                 "GRIND_SECTION_UP_KERB",
                                                 "BENDY_BUS_2_TRIPLE",
                                                 "BENDY_BUS_2_QUAD",
                                                 "BENDY_BUS_2_FIVE"};

const std::vector<std::string> kSpawnLocations = {"Anywhere",
                                                  "City",
                                                  "Park",
                                                  "Glider",
                                                  "Glider2",
                                                  "Boost",
                                                  "GliderOrBoost",
                                                  "TransitionFromCity",
                                                  "TransitionFromPark",
                                                  "TransitionGeneric",
                                                  "GliderStart",
                                                  "Tutorial"};

const std::vector<std::string> kJumpTypes = {"STANDARD", "SPRING", "RAMP"};
const std::vector<std::string> kAnimationTypes = {"HIT_LARGE", "HIT_MOVING", "HIT_DUCK", "HIT_JUMP",
                                                  "DEFAULT",   "HIT_BANANA", "SWIM"};
const std::vector<std::string> kHitSounds = {"DEFAULT", "HIT_BUS", "HIT_WOOD", "HIT_SIGN"};
const std::vector<std::string> kIdleSounds = {"DEFAULT", "BUS_STATIONARY", "BUS_MOVING"};

// Compares names exactly, case included, and gives the first match or null. The pointer leads into
// the tiles vector, so it goes stale when that vector grows or the LevelDocuments is destroyed.
const TileRecord* LevelDocuments::FindTile(const std::string& name) const {
  for (const auto& tile : tiles) {
    if (tile.name == name) {
      return &tile;
    }
  }
  return nullptr;
}

namespace {

using nlohmann::json;

// Matched against the whole text, so "5.", ".5" and "+1e3" pass while "1,5", " 5", "inf" and
// "0x10" fail. The last three would get through strtof, which is why the pattern is tested too.
const std::regex kNumber(R"([+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?)");
const std::regex kInteger(R"([+-]?\d+)");
// The editor's forms: plain floats in general form, vectors with two decimals.
const std::regex kPlainFloat(R"(-?\d+(\.\d+)?)");
const std::regex kEditorVector(R"(-?\d+\.\d\d,-?\d+\.\d\d,-?\d+\.\d\d)");

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text must leave here: npos as the start position would make substr throw.
  if (first == std::string::npos) {
    return "";
  }
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Reads one document's values by the loaders' rules, noting what it finds wrong.
class Reader {
 public:
  explicit Reader(LevelDocuments& out) : out_(out) {}

  // The label stays in front of later messages until the next call, so it has to be set before the
  // values it describes are read.
  void At(std::string where) { where_ = std::move(where); }
  void LoadError(const std::string& message) { out_.loadErrors.push_back(where_ + ": " + message); }
  void FormError(const std::string& message) { out_.formErrors.push_back(where_ + ": " + message); }

  // The text of a scalar; nullopt when absent or empty (which count alike).
  std::optional<std::string> Text(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
      return std::nullopt;
    }
    // A value of the wrong kind, such as an array, is noted by ScalarText and then looks absent to
    // the caller. Required therefore reports it twice: as not a scalar and as required.
    auto text = ScalarText(object.at(key), key);
    if (!text || text->empty()) {
      return std::nullopt;
    }
    return text;
  }

  std::optional<std::string> ScalarText(const json& value, const std::string& what) {
    switch (value.type()) {
      case json::value_t::string:
        return value.get<std::string>();
      case json::value_t::number_integer:
      case json::value_t::number_unsigned:
      case json::value_t::number_float:
        // A bare number is judged by the text the library prints, not by the digits in the file:
        // 1.50 becomes "1.5", and 3.0 stays "3.0", which Integer refuses.
        return value.dump();
      case json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
      case json::value_t::null:
        return std::string("null");  // a literal is its text, as a number is
      default:
        LoadError("\"" + what + "\" is not a scalar");
        return std::nullopt;
    }
  }

  std::string Required(const json& object, const char* key) {
    auto text = Text(object, key);
    if (!text) {
      LoadError(std::string("\"") + key + "\" is required");
      return "";
    }
    return *text;
  }

  // The loaders read numbers as floats and refuse what a float cannot hold.
  double Number(const std::string& text, const std::string& what) {
    // strtof turns a number beyond float range into infinity, so "1e39" is refused although a
    // double could hold it. An accepted text is read again with strtod and keeps double precision.
    if (!std::regex_match(text, kNumber) || !std::isfinite(std::strtof(text.c_str(), nullptr))) {
      LoadError("\"" + what + "\" is not a number: " + text);
      return 0;
    }
    return std::strtod(text.c_str(), nullptr);
  }

  // A nullopt fallback marks the key as required. The fallback replaces an absent value, not a
  // malformed one: with a fallback of 100, the text "abc" notes an error and gives 0.
  double StrictNumber(const json& object, const char* key, std::optional<double> fallback) {
    auto text = Text(object, key);
    if (!text) {
      if (!fallback) {
        LoadError(std::string("\"") + key + "\" is required");
      }
      return fallback.value_or(0);
    }
    return Number(*text, key);
  }

  int Integer(const json& object, const char* key, int fallback) {
    auto text = Text(object, key);
    if (!text) {
      return fallback;
    }
    const long long value = std::strtoll(text->c_str(), nullptr, 10);
    // Converting before checking does no harm, since strtoll saturates on overflow. The longest
    // plain int, "-2147483648", has 11 characters; a text over 12 is refused even if it is zeros
    // before a small number. Unlike in Number, a refused value gives the fallback.
    if (!std::regex_match(*text, kInteger) || text->size() > 12 || value < INT_MIN ||
        value > INT_MAX) {
      LoadError(std::string("\"") + key + "\" is not an integer: " + *text);
      return fallback;
    }
    return static_cast<int>(value);
  }

  bool StrictBool(const json& object, const char* key, bool fallback) {
    auto text = Text(object, key);
    if (!text) {
      return fallback;
    }
    const auto value = Lower(Trim(*text));
    if (value != "true" && value != "false") {
      LoadError(std::string("\"") + key + "\" is not a boolean: " + *text);
      return fallback;
    }
    return value == "true";
  }

  // Anything present other than "false", in whatever case, counts as true, including "0" and a
  // JSON null, whose text is "null". Blanks are not trimmed, so " false" is true as well. An
  // absent or empty value is false.
  bool LenientFlag(const json& object, const char* key) {
    auto text = Text(object, key);
    return text && Lower(*text) != "false";
  }

  std::string Enumeration(const std::string& text, const std::vector<std::string>& members,
                          const std::string& what) {
    if (std::find(members.begin(), members.end(), text) != members.end()) {
      return text;
    }
    // Names are tried first, then the number as a zero-based index: for the jump types "1" gives
    // SPRING, while "3" and "-1" fall through to the error. The result is a member's name or,
    // after an error, an empty text.
    if (std::regex_match(text, kInteger)) {
      const long value = std::strtol(text.c_str(), nullptr, 10);
      if (value >= 0 && value < static_cast<long>(members.size())) {
        return members[static_cast<size_t>(value)];
      }
    }
    LoadError("\"" + what + "\" names no member: " + text);
    return "";
  }

  // The form check and the load check are independent. "1,2,3" earns a form error and is still
  // returned; "1.00,2.00" earns both kinds and gives nullopt. Components after the third are
  // dropped, and one that is not a number becomes 0 with a load error.
  std::optional<Vec3> Vector(const std::string& text, const std::string& what) {
    if (!std::regex_match(text, kEditorVector)) {
      FormError("\"" + what + "\" is not x,y,z with two decimals: " + text);
    }
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    for (std::string piece; std::getline(stream, piece, ',');) {
      pieces.push_back(piece);
    }
    if (pieces.size() < 3) {
      LoadError("\"" + what + "\" has fewer than three components: " + text);
      return std::nullopt;
    }
    return Vec3{Number(pieces[0], what), Number(pieces[1], what), Number(pieces[2], what)};
  }

  Vec3 OptionalVector(const json& object, const char* key) {
    auto text = Text(object, key);
    return text ? Vector(*text, key).value_or(Vec3{}) : Vec3{};
  }

  // Elements that are empty or lack components are left out, so the result can be shorter than the
  // array, and an index here need not match the one in the document.
  std::vector<Vec3> Vectors(const json& object, const char* key) {
    std::vector<Vec3> result;
    for (const auto& element : Array(object, key)) {
      auto text = ScalarText(element, key);
      if (!text || text->empty()) {
        continue;  // an empty element is skipped
      }
      if (auto v = Vector(*text, key)) {
        result.push_back(*v);
      }
    }
    return result;
  }

  // The elements of an array, without those that are the empty text (which count as
  // absent).
  json Array(const json& object, const char* key) {
    // The result is a copy, so callers can loop over it directly. A missing key, an empty text and
    // an owner that is not an object all give an empty array without an error.
    if (!object.is_object() || !object.contains(key)) {
      return json::array();
    }
    const auto& value = object.at(key);
    if (value.is_array()) {
      json kept = json::array();
      for (const auto& element : value) {
        if (element != "") {
          kept.push_back(element);
        }
      }
      return kept;
    }
    if (value.is_string() && value.get<std::string>().empty()) {
      return json::array();
    }
    LoadError(std::string("\"") + key + "\" is not an array");
    return json::array();
  }

  // Form checks: how the editor writes each kind of value.
  void ExpectQuotedPlainFloat(const json& object, const char* key) {
    // contains is false for anything but an object, so the form checks pass over a malformed
    // owner. "100" and "-2.5" fit the form, while a bare 100 and "1e2" do not.
    if (object.contains(key)) {
      const auto& v = object.at(key);
      if (!v.is_string() || !std::regex_match(v.get<std::string>(), kPlainFloat)) {
        FormError(std::string("\"") + key + "\" is not a quoted plain float: " + v.dump());
      }
    }
  }
  void ExpectBareNumber(const json& object, const char* key) {
    if (object.contains(key) && !object.at(key).is_number()) {
      FormError(std::string("\"") + key + "\" is not a bare number: " + object.at(key).dump());
    }
  }
  // Names are quoted text: a bare number would read differently here (-0 as 0).
  void ExpectQuotedText(const json& value, const char* what) {
    if (!value.is_string()) {
      FormError(std::string("\"") + what + "\" is not quoted text: " + value.dump());
    }
  }
  void ExpectFlagText(const json& object, const char* key) {
    if (object.contains(key)) {
      const auto& v = object.at(key);
      if (!v.is_string() || (v != "True" && v != "False")) {
        FormError(std::string("\"") + key + "\" is not \"True\" or \"False\": " + v.dump());
      }
    }
  }

 private:
  LevelDocuments& out_;
  std::string where_;
};

std::vector<CoinSetParams> ReadCoinSets(Reader& r, const json& owner) {
  std::vector<CoinSetParams> sets;
  for (const auto& element : r.Array(owner, "CoinSetData")) {
    CoinSetParams set;
    set.position = r.OptionalVector(element, "Position");
    set.curved = r.StrictBool(element, "Curved", false);
    set.dx = r.StrictNumber(element, "XOffset", 0.0);
    set.dy = r.StrictNumber(element, "YOffset", 0.0);
    set.dz = r.StrictNumber(element, "ZOffset", 0.0);
    set.countOffset = r.Integer(element, "CoinNumOffset", 0);
    sets.push_back(set);
  }
  return sets;
}

// The node wrap modes by name or value; Once and Clamp share the value 1.
std::string WrapModeName(Reader& r, const std::string& text) {
  // Once stands before Clamp so that the number 1 finds Once first; a Clamp given by name is
  // turned into Once below. Both spellings therefore give one result.
  static const std::vector<std::pair<std::string, std::string>> kModes = {
      {"Default", "0"}, {"Once", "1"},     {"Clamp", "1"},
      {"Loop", "2"},    {"PingPong", "4"}, {"ClampForever", "8"}};
  for (const auto& [name, value] : kModes) {
    if (text == name) {
      return name == "Clamp" ? "Once" : name;
    }
  }
  if (std::regex_match(text, kInteger)) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    for (const auto& [name, number] : kModes) {
      // Going through a long drops a plus sign and leading zeros, so "+02" becomes "2" and reads
      // as Loop. A number without a mode, such as 3, ends in the load error.
      if (std::to_string(value) == number) {
        return name;
      }
    }
  }
  r.LoadError("\"wrapMode\" names no mode: " + text);
  return "";
}

ObstacleRecord ReadObstacle(Reader& r, const json& element) {
  ObstacleRecord o;
  // A missing type gives two load errors: Required notes it and returns an empty text, which
  // Enumeration then cannot match.
  o.kind = r.Enumeration(r.Required(element, "type"), kObstacleTypes, "type");
  if (auto t = r.Text(element, "animation")) {
    o.animation = r.Enumeration(*t, kAnimationTypes, "animation");
  }
  if (auto t = r.Text(element, "hitSound")) {
    o.hitSound = r.Enumeration(*t, kHitSounds, "hitSound");
  }
  if (auto t = r.Text(element, "idleSound")) {
    o.idleSound = r.Enumeration(*t, kIdleSounds, "idleSound");
  }
  o.nodes = r.Vectors(element, "locationNodes");
  o.rotations = r.Vectors(element, "rotationNodes");
  o.activation = r.StrictNumber(element, "activationDistance", std::nullopt);
  // The number is not kept; reading it makes a missing or malformed value a load error.
  r.StrictNumber(element, "rotationActivationDistance", std::nullopt);
  auto wrap = r.Text(element, "wrapMode");
  o.wrapMode = wrap ? WrapModeName(r, *wrap) : "Once";
  o.speed = r.StrictNumber(element, "speed", std::nullopt);
  r.Text(element, "rotationSpeed");  // a lenient number, but it must be one value
  o.coins = r.Vectors(element, "CoinLocations");
  o.coinSets = ReadCoinSets(r, element);
  // Obstacle numbers are expected bare, whereas power-up chances and segment distances are
  // expected in quotes. "scale" is checked for form alone and goes into no record.
  for (const char* key :
       {"scale", "activationDistance", "rotationActivationDistance", "speed", "rotationSpeed"}) {
    r.ExpectBareNumber(element, key);
  }
  return o;
}

TileRecord ReadTile(Reader& r, const json& element) {
  TileRecord tile;
  // A tile without a name is kept with an empty one and no load error. The name is read before At
  // because the label is built from it.
  tile.name = r.Text(element, "Name").value_or("");
  r.At("tile \"" + tile.name + "\"");
  if (element.is_object() && element.contains("Name")) {
    r.ExpectQuotedText(element.at("Name"), "Name");
  }
  tile.type = r.Enumeration(r.Required(element, "Type"), kCellTypes, "Type");
  tile.coins = r.Vectors(element, "CoinLocations");
  tile.coinSets = ReadCoinSets(r, element);
  for (const auto& a : r.Array(element, "CoinCurveData")) {
    CoinArcRecord arc;
    arc.position = r.OptionalVector(a, "Position");
    arc.minCoins = r.Integer(a, "MinCoins", 6);
    arc.maxCoins = r.Integer(a, "MaxCoins", 10);
    arc.fromCenter = r.StrictBool(a, "FromCenter", false);
    arc.jumpType = r.Enumeration(r.Required(a, "JumpType"), kJumpTypes, "JumpType");
    r.ExpectFlagText(a, "FromCenter");
    tile.arcs.push_back(arc);
  }
  for (const auto& p : r.Array(element, "Powerups")) {
    PowerUpRecord powerup;
    powerup.kind = r.Enumeration(r.Required(p, "type"), kPowerUpTypes, "type");
    // A missing chance means 100 and a missing UseGlobalChance means true, as in a default
    // PowerUpRecord. The form checks below add form errors without changing what was read.
    powerup.chance = r.StrictNumber(p, "chance", 100.0);
    powerup.useGlobalChance = r.StrictBool(p, "UseGlobalChance", true);
    powerup.position = r.OptionalVector(p, "location");
    r.ExpectQuotedPlainFloat(p, "chance");
    r.ExpectFlagText(p, "UseGlobalChance");
    tile.powerups.push_back(powerup);
  }
  for (const auto& o : r.Array(element, "Obstacles")) {
    tile.obstacles.push_back(ReadObstacle(r, o));
  }
  return tile;
}

SegmentRecord ReadSegment(Reader& r, const json& element) {
  SegmentRecord s;
  s.name = r.Text(element, "Name").value_or("");
  r.At("segment \"" + s.name + "\"");
  if (element.is_object() && element.contains("Name")) {
    r.ExpectQuotedText(element.at("Name"), "Name");
  }
  // A flag the loader cannot read counts as false there and does not stop the load.
  if (element.is_object() && element.contains("EditorDev") &&
      (element.at("EditorDev").is_array() || element.at("EditorDev").is_object())) {
    // Without this branch LenientFlag would reach ScalarText, which notes a load error for an
    // array or object.
    r.FormError("\"EditorDev\" is not a scalar");
  } else {
    s.editorDev = r.LenientFlag(element, "EditorDev");
  }
  for (const auto& name : r.Array(element, "Tiles")) {
    r.ExpectQuotedText(name, "Tiles");
    // Names are kept as text, so a bare 12 becomes "12". Whether such a tile exists is not checked
    // here; FindTile gives null for an unknown one.
    auto text = r.ScalarText(name, "Tiles");
    if (text && !text->empty()) {
      s.tiles.push_back(*text);
    }
  }
  s.shouldTest = r.LenientFlag(element, "ShouldTest");
  // The spawn distances fill the fields called minSpeed and maxSpeed, and TimeUntilNextAllowed
  // fills lockSeconds. All three are required, so a missing one is a load error and reads as 0.
  s.minSpeed = r.StrictNumber(element, "MinSpawnDistance", std::nullopt);
  s.maxSpeed = r.StrictNumber(element, "MaxSpawnDistance", std::nullopt);
  s.lockSeconds = r.StrictNumber(element, "TimeUntilNextAllowed", std::nullopt);
  auto location = r.Text(element, "location");
  s.location = location ? r.Enumeration(*location, kSpawnLocations, "location") : "Anywhere";
  for (const char* key : {"MinSpawnDistance", "MaxSpawnDistance", "TimeUntilNextAllowed"}) {
    r.ExpectQuotedPlainFloat(element, key);
  }
  r.ExpectFlagText(element, "ShouldTest");
  r.ExpectFlagText(element, "EditorDev");
  return s;
}

// Gives the document, or nullopt once a load error is noted. The try block covers the parse and
// the version test alone, so the element readers test a value's kind before they access it instead
// of relying on a catch.
std::optional<json> Parse(Reader& r, const std::string& text, const char* what) {
  r.At(what);
  try {
    auto document = json::parse(text);
    if (!document.is_object()) {
      r.LoadError("is not a JSON object");
      return std::nullopt;
    }
    // Not read by the run: a "Version" of another kind is the editor's form only.
    if (!document.contains("Version") || document.at("Version") != 1) {
      r.FormError("\"Version\" is not 1");
    }
    return document;
  } catch (const json::exception& e) {
    r.LoadError(std::string("is not JSON: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace

// The two texts are read independently: a broken tiles document still lets the segments be read.
// Callers have to look at loadErrors, because records come back even when values were refused.
LevelDocuments ReadLevel(const std::string& tilesText, const std::string& segmentsText) {
  LevelDocuments level;
  Reader r(level);
  if (auto tiles = Parse(r, tilesText, "tiles document")) {
    for (const auto& element : r.Array(*tiles, "Tiles")) {
      auto tile = ReadTile(r, element);
      // The first tile of a name wins, which keeps FindTile unambiguous. Two tiles without a name
      // clash too, as both are called "". The test has to come before the move, which takes the
      // name out of tile.
      if (level.FindTile(tile.name) != nullptr) {
        r.LoadError("a second tile of this name");
        continue;
      }
      level.tiles.push_back(std::move(tile));
    }
  }
  if (auto segments = Parse(r, segmentsText, "segments document")) {
    if (!segments->contains("Level") || segments->at("Level") != "default") {
      r.FormError("\"Level\" is not \"default\"");
    }
    for (const auto& element : r.Array(*segments, "Segments")) {
      level.segments.push_back(ReadSegment(r, element));
    }
  }
  return level;
}

std::vector<Vec3> CoinSetPositions(const CoinSetParams& set) {
  // The editor's start settings: sets of 4 coins, 8 units long, arches 0.8 high.
  constexpr double kHeightCurve = 0.8, kLength = 8.0;
  constexpr int kPerSpawn = 4;
  const int n = set.countOffset + kPerSpawn;
  std::vector<Vec3> coins;
  if (n <= 0) {
    return coins;
  }
  // One coin would divide by zero; a step of 0 puts it at the start.
  const double step = n > 1 ? 1.0 / (n - 1) : 0.0;
  const Vec3 a = set.position;
  const Vec3 e{a.x + set.dx, a.y + set.dy, a.z + kLength + set.dz};
  auto lerp = [](const Vec3& p, const Vec3& q, double t) {
    return Vec3{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t};
  };
  // Control points of a cubic curve, at 33 and 66 percent of the straight line and then raised. dy
  // enters c2 twice, once through lerp and once below. With dy at 0 the curve itself peaks at 0.6,
  // three quarters of the raise.
  Vec3 c1 = lerp(a, e, 0.33), c2 = lerp(a, e, 0.66);
  c1.y += kHeightCurve;
  c2.y += kHeightCurve + set.dy;
  for (int i = 0; i < n; ++i) {
    // Rounding in the step could carry the last coin past 1, so the clamp keeps it from
    // overshooting the end.
    const double t = std::clamp(step * i, 0.0, 1.0);
    if (!set.curved) {
      coins.push_back(lerp(a, e, t));
    } else {
      // Repeated interpolation evaluates the curve: three points on the control lines, two between
      // those, then one. t = 0 gives a and t = 1 gives e, so a curved set has the same ends as a
      // straight one.
      const Vec3 p = lerp(a, c1, t), q = lerp(c1, c2, t), s = lerp(c2, e, t);
      coins.push_back(lerp(lerp(p, q, t), lerp(q, s, t), t));
    }
  }
  return coins;
}

}  // namespace levellint
