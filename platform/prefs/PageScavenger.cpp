/*
 * Rebuilds preference rows from the raw bytes of a SQLite file and its write-ahead log, without
 * asking SQLite to open either. The page size is settled first, then the file's pages are overlaid
 * with the log's committed ones, and pages on the free list are set aside. Each remaining table
 * leaf is walked cell by cell: payload, record, then typed value. Whatever does not decode at one
 * of these steps is dropped alone, so damage in one cell does not cost its neighbours. Rows gather
 * in a map by key before they reach the caller's store, so that duplicates are settled first.
 */
#include "platform/prefs/PageScavenger.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The store's kinds, as FilePreferenceStore writes them.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

constexpr std::size_t kFileHeader = 100;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr std::size_t kDefaultPageSize = 4096;
// Type byte of a table b-tree's leaf page, the kind of page where SQLite keeps a table's rows.
constexpr std::uint8_t kTableLeaf = 0x0D;
// No value the game stores comes near this; a larger claim is damage.
constexpr std::uint64_t kMaxPayload = 8u << 20;

// Big-endian, as SQLite writes its headers. There is no bounds check here or in Be16: callers must
// know that the bytes exist.
std::uint32_t Be32(Bytes b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
         (static_cast<std::uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

std::uint16_t Be16(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// SQLite's variable-length integer: seven bits a byte, high bit set while more follow, so 0x81
// 0x00 is 128. A ninth byte gives all its eight bits, which makes 64. Moves `at` past what it
// read; nothing when the bytes run out first.
std::optional<std::uint64_t> Varint(Bytes b, std::size_t& at) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= b.size())
      return std::nullopt;
    const std::uint8_t c = b[at++];
    if (i == 8)
      return (value << 8) | c;
    value = (value << 7) | (c & 0x7F);
    if ((c & 0x80) == 0)
      return value;
  }
  return std::nullopt;
}

// A power of two from 512 to 65536. Refusing zero matters: ReadPages steps by this size and would
// never reach the end of the file.
bool IsPageSize(std::size_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

struct Layout {
  std::size_t pageSize = kDefaultPageSize;
  std::size_t usable = kDefaultPageSize;
};

// The page size from the file's header, else the log's, else SQLite's default.
Layout ReadLayout(Bytes file, Bytes log) {
  Layout layout;
  static constexpr char kMagic[] = "SQLite format 3";
  if (file.size() >= kFileHeader && std::memcmp(file.data(), kMagic, sizeof kMagic) == 0) {
    // 65536 does not fit the two-byte field, so the format writes it as 1.
    std::size_t size = Be16(file, 16);
    if (size == 1)
      size = 65536;
    if (IsPageSize(size)) {
      layout.pageSize = size;
      // Bytes at the end of each page that SQLite leaves unused: 4096 with 32 reserved has 4064
      // usable. A reserve that would leave 480 or fewer is ignored.
      const std::size_t reserved = file[20];
      layout.usable = reserved < size - 480 ? size - reserved : size;
      return layout;
    }
  }
  if (log.size() >= kLogHeader && IsPageSize(Be32(log, 8))) {
    layout.pageSize = Be32(log, 8);
  }
  layout.usable = layout.pageSize;
  return layout;
}

// Every whole page of the file, then the pages of each commit in the log over them
// (frames after the last commit, or of an older log generation, are left out).
std::map<std::uint32_t, Bytes> ReadPages(Bytes file, Bytes log, std::size_t pageSize) {
  std::map<std::uint32_t, Bytes> pages;
  // Pages count from 1, and a cut-off tail is left out: 10000 bytes at 4096 a page give pages 1
  // and 2.
  for (std::size_t n = 0; (n + 1) * pageSize <= file.size(); ++n)
    pages[static_cast<std::uint32_t>(n + 1)] = file.subspan(n * pageSize, pageSize);
  if (log.size() < kLogHeader || Be32(log, 8) != pageSize)
    return pages;
  const std::uint32_t salt1 = Be32(log, 16);
  const std::uint32_t salt2 = Be32(log, 20);
  std::map<std::uint32_t, Bytes> pending;
  for (std::size_t at = kLogHeader; at + kFrameHeader + pageSize <= log.size();
       at += kFrameHeader + pageSize) {
    // Each frame repeats the salts of the log's header; a mismatch marks what an earlier use of
    // the log left behind.
    if (Be32(log, at + 8) != salt1 || Be32(log, at + 12) != salt2)
      break;
    const std::uint32_t page = Be32(log, at);
    if (page == 0)
      break;
    pending[page] = log.subspan(at + kFrameHeader, pageSize);
    // Nonzero only in the last frame of a transaction. Until then its pages wait in `pending`, so
    // half a transaction never covers the file's pages.
    if (Be32(log, at + 4) != 0) {
      for (const auto& [number, bytes] : pending)
        pages[number] = bytes;
      pending.clear();
    }
  }
  return pages;
}

// Pages the header lists as free: they may still hold rows that were deleted.
std::set<std::uint32_t> FreePages(const std::map<std::uint32_t, Bytes>& pages) {
  std::set<std::uint32_t> free;
  const auto first = pages.find(1);
  if (first == pages.end() || first->second.size() < kFileHeader)
    return free;
  std::uint32_t trunk = Be32(first->second, 32);
  // A damaged list can loop back on itself; a trunk already seen ends the walk.
  while (trunk != 0 && !free.contains(trunk) && free.size() <= pages.size()) {
    free.insert(trunk);
    const auto it = pages.find(trunk);
    if (it == pages.end())
      break;
    const Bytes page = it->second;
    // The page's own count is capped by the room for four-byte entries after the eight-byte head,
    // so a damaged count cannot read past the page.
    const std::size_t leaves = std::min<std::size_t>(Be32(page, 4), (page.size() - 8) / 4);
    for (std::size_t i = 0; i < leaves; ++i)
      free.insert(Be32(page, 8 + 4 * i));
    trunk = Be32(page, 0);
  }
  return free;
}

// One cell's whole payload, following its overflow pages; nothing when any of it is
// missing or runs off its page.
std::optional<std::string> Payload(Bytes page, std::size_t at, std::uint64_t size,
                                   const std::map<std::uint32_t, Bytes>& pages,
                                   const Layout& layout) {
  const std::size_t usable = std::min(layout.usable, page.size());
  if (usable < 512 || size > kMaxPayload)
    return std::nullopt;
  // SQLite's rule for how much of a payload stays in the leaf. With 4096 usable, `most` is 4061
  // and `least` 489. A payload of 5000 gives a spread of 908, which stays here while 4092 bytes
  // fill one overflow page exactly. One of 4500 gives 4500, over the limit, so only 489 stay.
  const std::size_t most = usable - 35;
  std::size_t local = static_cast<std::size_t>(size);
  if (size > most) {
    const std::size_t least = (usable - 12) * 32 / 255 - 23;
    const std::size_t spread = least + (static_cast<std::size_t>(size) - least) % (usable - 4);
    local = spread <= most ? spread : least;
  }
  const bool overflows = local < size;
  if (at + local + (overflows ? 4 : 0) > usable)
    return std::nullopt;
  std::string payload(reinterpret_cast<const char*>(page.data() + at), local);
  if (!overflows)
    return payload;
  // Each overflow page starts with the number of the next one, then holds data. The hop count ends
  // a chain that circles.
  std::uint32_t next = Be32(page, at + local);
  std::size_t hops = 0;
  while (payload.size() < size) {
    const auto it = pages.find(next);
    if (next == 0 || it == pages.end() || ++hops > pages.size())
      return std::nullopt;
    const Bytes overflow = it->second;
    const std::size_t take =
        std::min(size - payload.size(), std::min(layout.usable, overflow.size()) - 4);
    payload.append(reinterpret_cast<const char*>(overflow.data() + 4), take);
    next = Be32(overflow, 0);
  }
  return payload;
}

// `bytes` views the payload it was cut from, so that string must outlive the column.
struct Column {
  std::uint64_t type = 0;
  std::string_view bytes;
};

// Body size for a SQLite serial type; 10 and 11 are reserved and give nothing. From 12 up, even is
// a blob and odd is text: 23 is a text of (23 - 12) / 2 = 5 bytes.
std::optional<std::size_t> ColumnSize(std::uint64_t type) {
  static constexpr std::size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  if (type < 10)
    return kSizes[type];
  if (type >= 12)
    return static_cast<std::size_t>((type - 12) / 2);
  return std::nullopt;
}

bool IsInteger(std::uint64_t type) {
  return (type >= 1 && type <= 6) || type == 8 || type == 9;
}
bool IsText(std::uint64_t type) {
  return type >= 13 && type % 2 == 1;
}

// Types 8 and 9 are the constants 0 and 1 and have no body. Otherwise the first byte carries the
// sign: FF 38 starts at -1 and ends at -200.
std::int64_t IntegerOf(const Column& c) {
  if (c.type == 8)
    return 0;
  if (c.type == 9)
    return 1;
  std::int64_t value = static_cast<std::int8_t>(c.bytes[0]);
  for (std::size_t i = 1; i < c.bytes.size(); ++i)
    value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << 8) |
            static_cast<std::uint8_t>(c.bytes[i]);
  return value;
}

// Expects the eight-byte body of type 7, an IEEE double stored big-endian.
double RealOf(const Column& c) {
  std::uint64_t bits = 0;
  for (const char byte : c.bytes)
    bits = (bits << 8) | static_cast<std::uint8_t>(byte);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A record of exactly three columns, or nothing.
std::optional<std::array<Column, 3>> Record(std::string_view payload) {
  const Bytes bytes(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
  std::size_t at = 0;
  const auto headerSize = Varint(bytes, at);
  if (!headerSize || *headerSize > payload.size() || *headerSize < at)
    return std::nullopt;
  std::array<Column, 3> columns;
  std::size_t count = 0;
  std::size_t body = static_cast<std::size_t>(*headerSize);
  while (at < *headerSize) {
    const auto type = Varint(bytes, at);
    const auto size = type ? ColumnSize(*type) : std::nullopt;
    if (!size || count == columns.size() || body + *size > payload.size())
      return std::nullopt;
    columns[count++] = Column{*type, payload.substr(body, *size)};
    body += *size;
  }
  // The last type may have run past the header's end, so landing exactly on it is checked too.
  if (count != columns.size() || at != *headerSize)
    return std::nullopt;
  return columns;
}

struct Found {
  std::int64_t rowid = 0;
  MemoryPreferenceStore::Value value;
};

// A row shaped like the store's own: text key, a known kind, a value of that kind.
std::optional<MemoryPreferenceStore::Value> ValueOf(const std::array<Column, 3>& row) {
  if (!IsText(row[0].type) || !IsInteger(row[1].type))
    return std::nullopt;
  const Column& value = row[2];
  switch (IntegerOf(row[1])) {
    case kInt: {
      if (!IsInteger(value.type))
        return std::nullopt;
      // A number outside int's range is refused rather than wrapped to another value.
      const std::int64_t i = IntegerOf(value);
      if (i < INT32_MIN || i > INT32_MAX)
        return std::nullopt;
      return static_cast<int>(i);
    }
    case kFloat:
      if (value.type == 7)
        return static_cast<float>(RealOf(value));
      // SQLite can store a whole number such as 2.0 as an integer, so both forms are taken.
      if (IsInteger(value.type))
        return static_cast<float>(IntegerOf(value));
      return std::nullopt;
    case kText:
      if (!IsText(value.type))
        return std::nullopt;
      return std::string(value.bytes);
    default:
      return std::nullopt;
  }
}

void ScavengePage(std::uint32_t number, Bytes page, const std::map<std::uint32_t, Bytes>& pages,
                  const Layout& layout, std::map<std::string, Found>& found) {
  // Page 1 carries the file header before its b-tree header. Cell pointers still count from the
  // start of the page.
  const std::size_t header = number == 1 ? kFileHeader : 0;
  if (page.size() < header + 8 || page[header] != kTableLeaf)
    return;
  const std::size_t cells = Be16(page, header + 3);
  const std::size_t end = std::min(layout.usable, page.size());
  for (std::size_t i = 0; i < cells; ++i) {
    const std::size_t pointer = header + 8 + 2 * i;
    if (pointer + 2 > end)
      return;
    std::size_t at = Be16(page, pointer);
    if (at < header + 8 || at >= end)
      continue;
    const Bytes cell = page.first(end);
    const auto size = Varint(cell, at);
    const auto rowid = size ? Varint(cell, at) : std::nullopt;
    if (!rowid)
      continue;
    // Must stay alive until the key is copied below, since the row's columns point into it.
    const auto payload = Payload(page, at, *size, pages, layout);
    const auto row = payload ? Record(*payload) : std::nullopt;
    const auto value = row ? ValueOf(*row) : std::nullopt;
    if (!value)
      continue;
    const auto id = static_cast<std::int64_t>(*rowid);
    std::string key((*row)[0].bytes);
    const auto it = found.find(key);
    // When a key turns up twice, the higher rowid wins whatever the page order: of rows 3 and 7,
    // the value of 7 stays.
    if (it == found.end() || it->second.rowid < id)
      found[std::move(key)] = Found{id, *value};
  }
}

}  // namespace

// `file` and `log` must stay in place during the call, as the pages are views into them. Rows are
// added to `into` over what it already holds, and the result counts distinct keys, zero when
// nothing could be read.
int ScavengePreferenceRows(Bytes file, Bytes log, MemoryPreferenceStore& into) {
  const Layout layout = ReadLayout(file, log);
  const auto pages = ReadPages(file, log, layout.pageSize);
  const auto free = FreePages(pages);
  std::map<std::string, Found> found;
  for (const auto& [number, page] : pages) {
    if (!free.contains(number))
      ScavengePage(number, page, pages, layout, found);
  }
  for (const auto& [key, row] : found) {
    if (const int* i = std::get_if<int>(&row.value))
      into.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&row.value))
      into.SetFloat(key, *f);
    else
      into.SetString(key, std::get<std::string>(row.value));
  }
  return static_cast<int>(found.size());
}

}  // namespace engine
