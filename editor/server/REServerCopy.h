#pragma once
// What the editor knows of an item's copy on the level server: the revision its own copy
// was made from, and whether an upload of it is under way. One upload of an item at a
// time: a save that comes while one is under way asks for another once it is answered,
// so the two can neither cross on the way nor be judged against the same revision.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DazIvoz {

// The uploads of one save: how many went out, how many are answered, and what did not
// reach the server. "Save and Quit" waits on it.
struct REUploadBatch {
  int sent = 0;
  int answered = 0;
  std::vector<std::string> failures;

  bool Done() const { return answered >= sent; }
};

struct REServerCopy {
  // The server's revision of the copy this one was made from: 0 for an item the editor
  // made, nullopt when unknown (an item read from files), in which case an upload
  // replaces whatever the server holds.
  std::optional<std::int64_t> revision;
  bool uploading = false;
  // A save came while the upload was under way: its batch waits for the next one.
  bool resend = false;
  std::weak_ptr<REUploadBatch> resendBatch;
};

}  // namespace DazIvoz
