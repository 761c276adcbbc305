/*
 * Does the work behind the serializer templates that does not depend on a type: floating-point
 * text, trimming, whole-file access and logging. A bad value is thrown as XmlError, which the
 * templates catch, log and answer with false or none. A file that cannot be read or written is
 * thrown as XmlFileError, which they let through to the caller.
 */
#include "foundation/extensions/XmlSerializer.h"

#include <limits>
#include <span>

#include "foundation/logging/EditorDebug.h"
#include "platform/files/Files.h"

namespace xml_detail {

// The result points into the given text, which must outlive it.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t\n\r");
  return text.substr(first, last - first + 1);
}

std::string FormatFloating(double value, bool single) {
  if (std::isnan(value))
    return "NaN";
  if (std::isinf(value))
    return value > 0 ? "INF" : "-INF";
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room.
  char buffer[64];
  // The shortest text that reads back as the same value.
  const auto result = single
                          ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double ParseFloating(std::string_view text, bool single) {
  text = Trim(text);
  if (text == "NaN")
    return std::numeric_limits<double>::quiet_NaN();
  if (text == "INF" || text == "+INF")
    return std::numeric_limits<double>::infinity();
  if (text == "-INF")
    return -std::numeric_limits<double>::infinity();
  std::string_view digits = text;
  // from_chars does not accept a leading plus sign.
  if (!digits.empty() && digits.front() == '+')
    digits.remove_prefix(1);
  const auto fail = [&] { return XmlError("\"" + std::string(text) + "\" is not a number"); };
  // from_chars would take "inf" and "nan" in any case; XML numbers have digits.
  if (digits.empty() || digits.find_first_of("0123456789") == std::string_view::npos ||
      digits.find_first_of("iInN") != std::string_view::npos)
    throw fail();
  // Parsing straight to float rounds once and makes 1e39 fail as out of range. The end check
  // refuses trailing characters, as in "1.5x".
  if (single) {
    float parsed = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (ec != std::errc() || end != digits.data() + digits.size())
      throw fail();
    return parsed;
  }
  double parsed = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (ec != std::errc() || end != digits.data() + digits.size())
    throw fail();
  return parsed;
}

std::optional<std::string> ReadFile(const std::string& path) {
  // Asking first keeps a missing file, an ordinary case, apart from one that cannot be read.
  if (!engine::Files::FileExists(path))
    return std::nullopt;
  auto text = engine::Files::ReadText(path);
  if (!text)
    throw XmlFileError("XmlSerializer: cannot open " + path + " for reading");
  return text;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::string error;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  if (!engine::Files::WriteBytes(path, bytes, &error))
    throw XmlFileError("XmlSerializer: cannot write " + path + ": " + error);
}

void LogSerializeError(const std::string& path, const std::exception& e) {
  TWUtils::EditorDebug::LogError("XmlSerializer:/ Serialize [" + path + "] " + e.what());
}

void LogDeserializeError(const std::string& path, const std::exception& e) {
  TWUtils::EditorDebug::LogWarning("XmlSerializer:/ Deserialize [" + path + "] " + e.what());
}

}  // namespace xml_detail
