#include "scenes/headless/PlayCommand.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/headless/HeadlessPlay.h"
#include "scenes/headless/StateHash.h"

namespace headless {

namespace {

struct Arguments {
  std::string script;
  PlayOverrides overrides;
  bool json = false;
  std::string hashesPath;
  std::string profilePath;
};

// The flags that take a value; anything else starting "--" is left to the game.
bool TakesValue(std::string_view flag) {
  return flag == "--play" || flag == "--fps" || flag == "--seed" || flag == "--clock" ||
         flag == "--limit" || flag == "--hashes" || flag == "--profile";
}

std::optional<Arguments> Read(std::span<const std::string_view> args, std::ostream& err) {
  Arguments a;
  bool ok = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    if (flag == "--json") {
      a.json = true;
      continue;
    }
    if (!TakesValue(flag)) {
      continue;
    }
    if (i + 1 >= args.size()) {
      err << flag << " needs a value\n";
      ok = false;
      break;
    }
    const std::string_view value = args[++i];
    if (flag == "--play") {
      a.script = std::string(value);
    } else if (flag == "--hashes") {
      a.hashesPath = std::string(value);
    } else if (flag == "--profile") {
      a.profilePath = std::string(value);
    } else if (const auto why = ReadSetting(flag.substr(2), value, a.overrides)) {
      err << flag << ": " << *why << '\n';
      ok = false;
    }
  }
  if (!ok) {
    return std::nullopt;
  }
  return a;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool WantsPlay(std::span<const std::string_view> args) {
  for (const std::string_view a : args) {
    if (a == "--play") {
      return true;
    }
  }
  return false;
}

int RunPlayCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  const std::optional<Arguments> a = Read(args, err);
  if (!a) {
    return 2;
  }
  const std::optional<std::string> text = ReadFile(a->script);
  if (!text) {
    err << "cannot read the play script '" << a->script << "'\n";
    return 2;
  }
  std::vector<std::string> errors;
  const std::optional<PlayScript> script = ParsePlayScript(*text, errors);
  if (!script) {
    for (const std::string& e : errors) {
      err << a->script << ": " << e << '\n';
    }
    return 2;
  }
  if (!a->profilePath.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(a->profilePath, ec)) {
      err << "--profile names a file that exists already; a headless run starts from a fresh "
             "profile\n";
      return 2;
    }
  }

  engine::StaticState::ResetAll();
  if (a->profilePath.empty()) {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  } else {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::FilePreferenceStore>(a->profilePath));
  }
  const bool echo = engine::Console::Echo();
  engine::Console::SetEcho(false);
  const RunSummary summary = PlayHeadless(*script, a->overrides, !a->hashesPath.empty());
  engine::Console::SetEcho(echo);
  engine::PlayerPrefs::Save();

  if (!a->hashesPath.empty()) {
    std::ofstream hashes(a->hashesPath, std::ios::trunc);
    for (const std::uint64_t h : summary.hashes) {
      hashes << HashHex(h) << '\n';
    }
    if (!hashes) {
      err << "cannot write the hashes to '" << a->hashesPath << "'\n";
      return 2;
    }
  }
  out << (a->json ? SummaryJson(summary) + "\n" : SummaryText(summary));
  return summary.started ? 0 : 1;
}

}  // namespace headless
