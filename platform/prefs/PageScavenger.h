#pragma once
// The rows of a damaged preference file that SQLite itself will not give up, read page
// by page from the raw bytes: every table leaf page that is whole, and the committed
// pages of its write-ahead log, are searched for rows shaped like the store's own (a text
// key, a kind of 0, 1 or 2 and a value of that kind). A page, a cell or an overflow chain
// that does not hold together is skipped; nothing is trusted beyond the bounds of the
// bytes. Pages on the free list (old, deleted rows) are left out when the file's header
// still names them. Where one key is found in more than one row the newest (the highest
// row id, as every save replaces a row with a new one) wins.

#include <cstdint>
#include <span>

#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {

// Adds the rows found to `into`; answers how many keys it found.
int ScavengePreferenceRows(std::span<const std::uint8_t> file, std::span<const std::uint8_t> log,
                           MemoryPreferenceStore& into);

}  // namespace engine
