/*
 * Turns the command line into one headless run and an exit status. The arguments are read first,
 * then the script file, and then its text is parsed; a refusal at any of these steps, or over the
 * profile path, prints its reason and gives status 2 before any game state is touched. Only after
 * that are the statics reset, a preference store installed and the run played. The hashes, the
 * summary, level failures and a failed profile save are reported afterwards, and any failure among
 * them makes the status 1.
 */
#include "scenes/headless/PlayCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "run/track/leveldata/LevelLoadFailures.h"
#include "scenes/headless/HeadlessPlay.h"
#include "scenes/headless/StateHash.h"

namespace headless {

namespace {

// Settings that also exist in a script go into overrides, where an unset optional leaves the
// script's own value in force; the rest concerns only files and output format.
struct Arguments {
  std::string script;
  PlayOverrides overrides;
  bool json = false;
  std::string hashesPath;
  std::string profilePath;
};

// The flags that take a value.
bool TakesValue(std::string_view flag) {
  return flag == "--play" || flag == "--fps" || flag == "--seed" || flag == "--clock" ||
         flag == "--limit" || flag == "--hashes" || flag == "--profile";
}

// An unknown flag or a missing value stops the reading, since what follows could no longer be
// paired up. A bad setting value only clears ok, so `--fps x --limit y` reports both. A repeated
// flag keeps its last value.
std::optional<Arguments> Read(std::span<const std::string_view> args, std::ostream& err) {
  Arguments a;
  bool ok = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    if (flag == "--json") {
      a.json = true;
      continue;
    }
    // Play is headless whether or not it is asked for.
    if (flag == "--headless") {
      continue;
    }
    if (!TakesValue(flag)) {
      err << (flag.starts_with("-") ? "unknown flag " : "stray argument ") << QuotedArgument(flag)
          << " for --play (runner --help lists the flags)\n";
      ok = false;
      break;
    }
    if (i + 1 >= args.size()) {
      err << flag << " needs a value\n";
      ok = false;
      break;
    }
    // The next argument is taken whatever it looks like: `--hashes --json` names a file called
    // --json and does not switch JSON on.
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

// The script's text, or why it cannot be played. Only a regular file is read (a folder,
// a device or a pipe is not a script), and no more of it than the cap.
std::optional<std::string> ReadScript(const std::string& path, std::string& why) {
  // Without blocking: a pipe with no writer would otherwise hold the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes) {
    why = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
  } else {
    // One byte more than the cap, because the file can grow after fstat measured it. A read that
    // fills the buffer has 1048577 bytes and is refused below, while one of exactly 1048576
    // passes.
    std::string read(kMaxScriptBytes + 1, '\0');
    std::size_t have = 0;
    for (;;) {
      const ssize_t n = ::read(fd, read.data() + have, read.size() - have);
      // A signal that interrupts the read is no failure, so the same read is tried again.
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0) {
        why = std::strerror(errno);
        break;
      }
      // A read may return less than was asked for, so the loop goes on until end of file (0) or a
      // full buffer.
      have += static_cast<std::size_t>(n);
      if (n == 0 || have == read.size()) {
        break;
      }
    }
    if (why.empty() && have > kMaxScriptBytes) {
      why = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    } else if (why.empty()) {
      read.resize(have);
      text = std::move(read);
    }
  }
  ::close(fd);
  return text;
}

// Writes the hashes and says whether every byte reached the file: the stream is closed
// first, so a device that fills up on the last flush is caught too.
bool WriteHashes(const std::string& path, const std::vector<std::uint64_t>& hashes) {
  std::ofstream out(path, std::ios::trunc);
  for (const std::uint64_t h : hashes) {
    out << HashHex(h) << '\n';
  }
  out.close();
  return !out.fail();
}

}  // namespace

// The limit counts bytes of the argument, not the quotes or the dots: 81 bytes give 80 characters,
// then "..." and the closing quote. A two-byte UTF-8 character shows as two question marks.
std::string QuotedArgument(std::string_view arg) {
  constexpr std::size_t kShown = 80;
  std::string quoted = "'";
  for (std::size_t i = 0; i < arg.size() && i < kShown; ++i) {
    // Unsigned, so bytes from 0x80 up compare as large values whether or not plain char is signed.
    const auto c = static_cast<unsigned char>(arg[i]);
    quoted += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  if (arg.size() > kShown) {
    quoted += "...";
  }
  return quoted + "'";
}

// Looks at every position, so --play need not come first.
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
  std::string unreadable;
  const std::optional<std::string> text = ReadScript(a->script, unreadable);
  if (!text) {
    err << "cannot read the play script " << QuotedArgument(a->script) << ": " << unreadable
        << '\n';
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

  // Nothing is refused from here on, so a refused command leaves the statics and the installed
  // preference store as they were.
  engine::StaticState::ResetAll();
  if (a->profilePath.empty()) {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
  } else {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::FilePreferenceStore>(a->profilePath));
  }
  // The earlier echo setting is kept and put back, so the console is quiet only while the game
  // plays.
  const bool echo = engine::Console::Echo();
  engine::Console::SetEcho(false);
  const RunSummary summary = PlayHeadless(*script, a->overrides, !a->hashesPath.empty());
  engine::Console::SetEcho(echo);
  // The result is held until the summary is out: a failed save changes the status but does not
  // hide the run.
  const bool saved = engine::PlayerPrefs::Save();

  // Unlike a failed save, this returns before the summary is printed.
  if (!a->hashesPath.empty() && !WriteHashes(a->hashesPath, summary.hashes)) {
    err << "cannot write the hashes to " << QuotedArgument(a->hashesPath) << '\n';
    return 1;
  }
  // SummaryText ends each of its lines itself; the JSON comes without a newline, so one is added.
  out << (a->json ? SummaryJson(summary) + "\n" : SummaryText(summary));
  // A run on a level that did not load is not the game's run: its summary is shown, but
  // it does not pass for one.
  int status = summary.started ? 0 : 1;
  for (const std::string& failure : LevelLoadFailures::All()) {
    err << "the level could not be loaded: " << failure << '\n';
    status = 1;
  }
  if (!saved) {
    err << "the profile could not be saved to " << QuotedArgument(a->profilePath) << '\n';
    status = 1;
  }
  return status;
}

}  // namespace headless
