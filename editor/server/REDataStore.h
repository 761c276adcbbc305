#pragma once
// The editor's client of the level server: add or replace one item, download every
// item, rename and delete, each one form POST whose successful answer is reported
// through the callbacks below. Requests run as routines on a runner kept across scene
// loads; several may be in flight, but only one download at a time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/services/Singleton.h"
#include "platform/core/Event.h"

namespace DazIvoz {

class REDataStore {
 public:
  // No downloaded item may be longer than this: a tile of the shipped level is a few
  // kilobytes.
  static constexpr std::size_t kMaxItemBytes = 256u << 10;

  // Hosts the request routines; made on first use, kept across scene loads.
  class AsyncRunner : public Singleton<AsyncRunner> {
   public:
    static AsyncRunner* GetRunner();

   protected:
    void Constructor() override;
  };

  // What became of one upload.
  struct AddAnswer {
    bool confirmed = false;
    // The server holds a newer copy than the one the upload was made from.
    bool stale = false;
    // The server would not take this editor's token (HTTP 403): no save goes through
    // until the editor runs with the right one.
    bool tokenRefused = false;
    // The item's revision on the server after the answer, when it told it.
    std::optional<std::int64_t> revision;
    // Why it did not go through, for the designer (empty when confirmed).
    std::string problem;
  };

  static REDataStore& Instance();

  // What to do about a refused token, for the designer: where the editor takes it from.
  static const char* const kTokenAdvice;

  static bool IsDownloadingNewData;
  static int RequestsInProgress;

  engine::Event<std::string, std::string> OnTileLoad;
  engine::Event<std::string, std::string> OnSegmentLoad;
  engine::Event<std::string, bool> OnDeleteResponse;
  engine::Event<std::string, std::string, bool> OnRenameSuccess;

  // Uploads one item. With a revision (the server's revision of the copy the item was
  // made from, 0 for a new item) the server refuses the upload as stale when another
  // writer saved the item since; without one it replaces whatever is stored. done (when
  // given) is told, once the answer is in, what became of it; a request that never goes
  // out is a failure too.
  void Add(const std::string& name, const std::string& jsonText, bool isTile,
           std::optional<std::int64_t> revision, std::function<void(const AddAnswer&)> done);
  void Add(const std::string& name, const std::string& jsonText, bool isTile,
           std::function<void(bool)> done = {});
  // Downloads every tile, then every segment, through OnTileLoad and OnSegmentLoad.
  void Load();
  // The server's revision of an item of the last download, while its callbacks run and
  // after; nullopt when the server told none.
  std::optional<std::int64_t> DownloadedRevision(bool isTile, const std::string& name) const;
  void Rename(const std::string& oldName, const std::string& newName, bool isTile);
  void Delete(const std::string& name, bool isTile);

  // Drops every subscriber of the four callbacks.
  void ClearCallbacks();

  static void ResetStatics();
};

}  // namespace DazIvoz
