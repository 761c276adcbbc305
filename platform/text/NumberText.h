#pragma once
// Numbers as text, always in the invariant form: '.' decimal point, ',' group
// separator, no dependence on the process locale. Saved values, level data and
// on-screen counters all go through here so a phone set to a comma-decimal
// language reads and writes the same text as every other.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

struct ParseOptions {
  // Accept ',' between the digits before the decimal point ("1,000.5").
  bool allowGroupSeparators = true;
  // Accept an exponent ("1.5e3").
  bool allowExponent = true;
};

// Reads leading and trailing white space, a sign, digits, an optional '.' part and
// an optional exponent. Anything else, an empty text, or a value out of range of the
// type, is nullopt. "NaN" and "Infinity" are not accepted: no saved value holds one.
std::optional<float> ParseFloat(std::string_view text, ParseOptions options = {});
// The same, for readers of many numbers: true with the value in `out`, or false (and
// `out` as it was).
bool TryParseFloat(std::string_view text, float& out, ParseOptions options = {});
std::optional<double> ParseDouble(std::string_view text, ParseOptions options = {});
// Whole numbers: white space, a sign and decimal digits only.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint32_t> ParseUInt32(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

// The general form with at most 7 significant digits, the way a float prints by
// default ("2.5", "0.1", "1E+07", "1.234568E-06").
std::string FormatFloat(float value);
// The general form with at most 15 significant digits.
std::string FormatDouble(double value);
std::string FormatInt(std::int64_t value);
std::string FormatUInt(std::uint64_t value);

// A number under a format specifier: standard ones ("F2", "N0", "D2", "G", "G5", "E3",
// "P1", "X4") or a custom picture ("0.00", "#,##0", "00", "0.##", "0%"). An empty
// specifier is the general form. Decimal rounding is half away from zero on the
// number's shortest faithful digits (7 for a float, 15 for a double), so 2.675f under
// "0.00" shows "2.68" as a player expects.
std::string FormatFloat(float value, std::string_view format);
std::string FormatDouble(double value, std::string_view format);
std::string FormatInt(std::int64_t value, std::string_view format);
std::string FormatUInt(std::uint64_t value, std::string_view format);

// "N0": whole number with ',' groups of three ("1,234,567").
std::string FormatGrouped(std::int64_t value);

}  // namespace engine::text
