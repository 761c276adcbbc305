#include "run/track/leveldata/LevelLogText.h"

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

constexpr char kHex[] = "0123456789abcdef";

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
    return;
  }
  out += c;
}

}  // namespace

std::string QuotedForLog(std::string_view value) {
  std::string_view shown = value;
  if (shown.size() > kLoggedValueBytes) {
    std::size_t cut = kLoggedValueBytes;
    while (cut > 0 && IsContinuationByte(shown[cut])) {
      --cut;
    }
    shown = shown.substr(0, cut);
  }
  std::string out;
  out.reserve(shown.size() + 8);
  out += '"';
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // U+0080 to U+009F, the second set of control characters (NEL among them).
    const auto next = i + 1 < shown.size() ? static_cast<unsigned char>(shown[i + 1]) : 0u;
    if (static_cast<unsigned char>(shown[i]) == 0xC2 && next >= 0x80 && next <= 0x9F) {
      out += "\\u00";
      out += kHex[next >> 4];
      out += kHex[next & 0xF];
      ++i;
      continue;
    }
    AppendEscaped(out, shown[i]);
  }
  out += '"';
  if (shown.size() < value.size()) {
    out += "...";
  }
  return out;
}
