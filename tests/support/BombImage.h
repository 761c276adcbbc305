#pragma once
// A decompression bomb: a PNG of well under 1 MB whose header declares `side` by `side`
// grey pixels, every one of them really there in its compressed data (all zeros), so a
// decoder that trusts it allocates and fills side * side * 4 bytes.

#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace testsupport {

inline void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(word >> shift));
}

inline void PutChunk(std::vector<std::uint8_t>& out, std::string_view name,
                     const std::vector<std::uint8_t>& data) {
  PutWord(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutWord(out, static_cast<std::uint32_t>(crc));
}

inline std::vector<std::uint8_t> BombPng(std::uint32_t side) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutWord(header, side);
  PutWord(header, side);
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, no interlace
  PutChunk(png, "IHDR", header);

  // Each row is its filter byte (0) and `side` zero pixels: zeros throughout.
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  std::vector<std::uint8_t> zeros(1u << 16, 0);
  std::vector<std::uint8_t> compressed;
  std::vector<std::uint8_t> buffer(1u << 16);
  std::uint64_t left = static_cast<std::uint64_t>(side) * (side + 1);
  int flush = Z_NO_FLUSH;
  do {
    const auto take = static_cast<uInt>(std::min<std::uint64_t>(left, zeros.size()));
    left -= take;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = zeros.data();
    stream.avail_in = take;
    do {
      stream.next_out = buffer.data();
      stream.avail_out = static_cast<uInt>(buffer.size());
      deflate(&stream, flush);
      compressed.insert(compressed.end(), buffer.data(),
                        buffer.data() + (buffer.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&stream);
  PutChunk(png, "IDAT", compressed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace testsupport
