/*
 * Converts between numbers and text in one fixed notation, whatever the locale. Real numbers are
 * tried with PlainDecimal first, then go through Clean, which rewrites the text for from_chars;
 * whole numbers use ParseWhole. Formatting turns the value into DecimalDigits, and WithFormat
 * picks a letter format or hands the pattern to Picture. Fixed, General and Scientific round their
 * own copy of the digits before they look at sign or exponent, so a value that rounds to zero
 * loses its minus and one that rounds up to a power of ten gets the larger exponent.
 */
#include "platform/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/text/DecimalDigits.h"

namespace engine::text {

using detail::DecimalDigits;

namespace {

// Tests the ASCII blanks directly because std::isspace depends on the locale.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// A number's text checked against the invariant grammar and rewritten in the one
// form from_chars reads: no '+', no group separators.
struct CleanNumber {
  std::string text;
  // The decimal exponent of the leading integer digit (rough), to tell an
  // underflow (reads as zero) from an overflow (refused).
  long magnitude = 0;
  // Repeats the minus already in the text, so that ParseReal can give a signed zero for an
  // underflow.
  bool negative = false;
};

std::optional<CleanNumber> Clean(std::string_view text, ParseOptions options) {
  text = TrimBlanks(text);
  CleanNumber out;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    out.negative = text[i] == '-';
    // Only a minus is copied; from_chars refuses a leading plus.
    if (out.negative)
      out.text.push_back('-');
    ++i;
  }
  int intDigits = 0;
  int leadingZeros = 0;
  bool significantSeen = false;
  int fracDigits = 0;
  int fracZerosBeforeSignificant = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsDigit(c)) {
      out.text.push_back(c);
      ++intDigits;
      if (c != '0')
        significantSeen = true;
      else if (!significantSeen)
        ++leadingZeros;
      ++i;
    } else if (c == ',' && options.allowGroupSeparators && intDigits > 0) {
      // A comma is skipped wherever it stands after the first digit, without checking groups of
      // three: "1,234" and "12,34" both read as 1234.
      ++i;
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    out.text.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      // Zeros count only until the first non-zero digit of the whole number: 0.0012 gives 2, while
      // 5.0012 gives 0.
      if (!significantSeen) {
        if (text[i] == '0')
          ++fracZerosBeforeSignificant;
        else
          significantSeen = true;
      }
      out.text.push_back(text[i]);
      ++fracDigits;
      ++i;
    }
  }
  // Digits on one side of the point are enough, so "5." and ".5" pass here, but "." or a lone sign
  // does not.
  if (intDigits + fracDigits == 0)
    return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    if (!options.allowExponent)
      return std::nullopt;
    out.text.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      if (text[i] == '-')
        out.text.push_back('-');
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) {
      out.text.push_back(text[i]);
      ++i;
    }
    // An 'e' without digits after it makes the whole text invalid instead of ending the number
    // early.
    if (i == start)
      return std::nullopt;
    const auto expText = std::string_view(text).substr(start, i - start);
    // An exponent too long for a long is far outside every range anyway.
    if (std::from_chars(expText.data(), expText.data() + expText.size(), exponent).ec !=
        std::errc())
      exponent = std::numeric_limits<long>::max() / 2;
    // The character before the digits is the sign or the 'e' itself, so this index always exists.
    if (text[start - 1] == '-')
      exponent = -exponent;
  }
  // Anything left over, such as a unit or a second point, refuses the text.
  if (i != text.size())
    return std::nullopt;
  // "1e-400" gives 1 - 400 = -399 and "0.001e-50" gives -50 - 2 = -52, both underflows if out of
  // range; "12e400" gives 402, an overflow. Only the sign of the result matters to ParseReal.
  const int significantInt = intDigits - leadingZeros;
  out.magnitude = exponent + (significantInt > 0 ? significantInt : -fracZerosBeforeSignificant);
  return out;
}

// The common case, read straight from the text: an optional '-', digits, and an optional
// '.' with digits, nothing else and short enough that no value is out of range. This is
// exactly the text Clean would hand on, so the value is the same; anything else is
// nullopt here and takes the full path.
// (A value and a flag, not an optional: the numbers of a level come by the thousand.)
template <typename T>
bool PlainDecimal(std::string_view text, T& out) {
  constexpr std::size_t kLongest = 32;
  if (text.empty() || text.size() > kLongest)
    return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i >= text.size() || !IsDigit(text[i]))
    return false;
  // The digits as one whole number and the count after the point.
  std::uint64_t digits = 0;
  int significant = 0;
  int decimals = 0;
  const auto take = [&](char c) {
    // Leading zeros do not use up precision: 0.00125 has 3 significant digits and 5 decimals, and
    // is read as 125 / 100000.
    if (significant > 0 || c != '0')
      ++significant;
    // This may wrap on a long text. The value is used only once the count of significant digits
    // has passed the limit below.
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  };
  while (i < text.size() && IsDigit(text[i]))
    take(text[i++]);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      take(text[i++]);
      ++decimals;
    }
  }
  if (i != text.size())
    return false;
  // Few enough digits that the whole number and the power of ten are both exact in T:
  // one division, rounded once as the full reading rounds (Clinger's fast path).
  constexpr int kExactDigits = std::is_same_v<T, float> ? 7 : 15;
  // Seven digits stay below 2^24 and fifteen below 2^53, the whole numbers float and double hold
  // without gaps. 10^10 and 10^22 are the largest powers of ten each type holds exactly. Raising
  // any of these limits would bring in a second rounding.
  constexpr int kExactPowers = std::is_same_v<T, float> ? 10 : 22;
  if (significant <= kExactDigits && decimals <= kExactPowers) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const T value = static_cast<T>(digits) / static_cast<T>(kPowers[decimals]);
    // The sign is applied to the finished value, so "-0" gives negative zero.
    out = text[0] == '-' ? -value : value;
    return true;
  }
  // Too many digits for one exact division, so from_chars reads the text in full. The result goes
  // to out only on success; TryParseFloat relies on that to leave its caller's value alone after a
  // failure.
  T value{};
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return false;
  out = value;
  return true;
}

template <typename T>
std::optional<T> ParseReal(std::string_view text, ParseOptions options) {
  // The options need no check here, because plain text holds neither a comma nor an exponent.
  if (T plain{}; PlainDecimal<T>(text, plain))
    return plain;
  const auto clean = Clean(text, options);
  if (!clean)
    return std::nullopt;
  T value{};
  const char* first = clean->text.data();
  const char* last = first + clean->text.size();
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero; too large to hold is refused.
    if (clean->magnitude < 0)
      return clean->negative ? -T(0) : T(0);
    return std::nullopt;
  }
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
    return std::nullopt;
  return value;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') {
    // With the plus removed, from_chars would accept "+-5" as -5, so a minus right after it is
    // refused.
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-')
      return std::nullopt;
  }
  if (text.empty())
    return std::nullopt;
  if constexpr (std::is_unsigned_v<T>) {
    // "-0" is still zero; any other negative is out of range.
    if (text.front() == '-') {
      text.remove_prefix(1);
      // "-000" passes as zero; "-5" and a lone "-" do not.
      if (text.empty() || text.find_first_not_of('0') != std::string_view::npos)
        return std::nullopt;
      return T(0);
    }
  }
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Values out of range and trailing characters are both refused, so "12.0" is no whole number.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

// Inserts ',' every three digits of a run of integer digits.
std::string Group(const std::string& integer) {
  std::string out;
  const std::size_t n = integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before 2 and one before 5. The test on i keeps "123" from starting with a comma.
    if (i > 0 && (n - i) % 3 == 0)
      out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

// Must be given the rounded digits: -0.001 at two decimals has no digits left and prints "0.00"
// without a minus.
std::string Sign(const DecimalDigits& d) {
  return d.negative && !d.IsZero() ? "-" : "";
}

std::string Fixed(const DecimalDigits& source, int decimals, bool grouped) {
  // 1234.567 with two decimals and grouping rounds to ("123457", 4) and prints "1,234.57".
  DecimalDigits d = source;
  d.RoundToDecimals(decimals);
  std::string integer = d.IntegerPart(1);
  std::string out = Sign(d) + (grouped ? Group(integer) : integer);
  if (decimals > 0)
    out += "." + d.FractionPart(decimals);
  return out;
}

std::string Exponent(int exponent, int minDigits) {
  std::string out = exponent < 0 ? "-" : "+";
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return out + digits;
}

// "G" with `precision` significant digits at most.
std::string General(const DecimalDigits& source, int precision, char e = 'E') {
  DecimalDigits d = source;
  d.RoundToSignificant(precision);
  if (d.IsZero())
    return "0";
  // The exponent is taken after rounding, since rounding can move the point: 999.9 at three digits
  // becomes ("1", 4), exponent 3, and prints "1E+03".
  const int exponent = d.point - 1;
  std::string out = Sign(d);
  // Plain notation covers exponents from -4 up to precision - 1. So 0.0001234 stays as it is,
  // 0.00001234 becomes 1.234E-05, and 1234567 at three digits becomes 1.23E+06.
  if (exponent > -5 && exponent < precision) {
    out += d.IntegerPart(1);
    // Zero or negative for whole numbers: 1200 is ("12", 4), which gives -2, so no point is
    // written.
    const int decimals = static_cast<int>(d.digits.size()) - d.point;
    if (decimals > 0)
      out += "." + d.FractionPart(decimals);
    return out;
  }
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1)
    out += "." + d.digits.substr(1);
  out.push_back(e);
  return out + Exponent(exponent, 2);
}

std::string Scientific(const DecimalDigits& source, int decimals, char e) {
  DecimalDigits d = source;
  // One digit stands before the point, so the decimals asked for need one more significant digit.
  d.RoundToSignificant(decimals + 1);
  std::string out = Sign(d);
  // Zero has no first digit to print and is written out here, without a sign.
  if (d.IsZero()) {
    out = "0";
    if (decimals > 0)
      out += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return out + e + "+000";
  }
  const int exponent = d.point - 1;
  out.push_back(d.digits[0]);
  if (decimals > 0) {
    // Rounding trimmed the trailing zeros, so they are put back to the width asked for: 5 with two
    // decimals gives "5.00E+000".
    std::string rest = d.digits.substr(1);
    rest.resize(static_cast<std::size_t>(decimals), '0');
    out += "." + rest;
  }
  out.push_back(e);
  return out + Exponent(exponent, 3);
}

// A custom picture such as "0.00", "#,##0.##", "00", "0%", with quoted literals and
// an optional second section for negative numbers.
std::string Picture(DecimalDigits d, std::string_view format) {
  // Sections: positive;negative;zero. Only the first two matter to the game.
  std::string_view section = format;
  // Set when the negative section is in use. That section brings its own marks, so the automatic
  // minus is left out: -1.5 under "0.0;(0.0)" gives "(1.5)".
  bool useNegativeSection = false;
  {
    std::size_t split = std::string_view::npos;
    bool quoted = false;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
      const char c = format[i];
      // A semicolon inside quotes or after a backslash is text and does not split the format.
      if (quoted) {
        if (c == quote)
          quoted = false;
      } else if (c == '\'' || c == '"') {
        quoted = true;
        quote = c;
      } else if (c == '\\') {
        ++i;
      } else if (c == ';') {
        split = i;
        break;
      }
    }
    if (split != std::string_view::npos) {
      // The sign is tested before rounding, so a small negative value takes this section even when
      // its digits round to zero. An empty rest, as in "0;", falls back to the first section with
      // the usual minus.
      if (d.negative && split + 1 < format.size()) {
        section = format.substr(split + 1);
        const std::size_t next = section.find(';');
        if (next != std::string_view::npos)
          section = section.substr(0, next);
        useNegativeSection = true;
      } else {
        section = format.substr(0, split);
      }
    }
  }

  // Pass 1: where the placeholders are.
  struct Token {
    enum Kind { Literal, IntDigit, FracDigit, Point } kind;
    char placeholder = 0;  // '0' or '#'
    std::string text;      // literal text
  };
  std::vector<Token> tokens;
  bool seenPoint = false;
  bool grouped = false;
  bool percent = false;
  int intZeros = 0;  // placeholders from the first '0' to the point
  bool intZeroSeen = false;
  int fracCount = 0;
  int fracZeros = 0;  // position of the last '0' after the point, plus one
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '0' || c == '#') {
      if (seenPoint) {
        ++fracCount;
        // The last '0' fixes how many decimals must show: "0.0#" gives 1 and "0.#0" gives 2.
        if (c == '0')
          fracZeros = fracCount;
        tokens.push_back({Token::FracDigit, c, {}});
      } else {
        if (c == '0')
          intZeroSeen = true;
        // From the first '0' on, a '#' also demands a digit, so "0##" shows 5 as 005, while "##0"
        // needs only one digit.
        if (intZeroSeen)
          ++intZeros;
        tokens.push_back({Token::IntDigit, c, {}});
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      tokens.push_back({Token::Point, 0, {}});
    } else if (c == ',' && !seenPoint) {
      // The comma leaves no token and its place does not matter: "#,0" and "#,##0" group alike.
      // After the point it is ordinary text.
      grouped = true;
    } else if (c == '%') {
      percent = true;
      tokens.push_back({Token::Literal, 0, "%"});
    } else if (c == '\'' || c == '"') {
      std::string literal;
      ++i;
      while (i < section.size() && section[i] != c)
        literal.push_back(section[i++]);
      tokens.push_back({Token::Literal, 0, literal});
    } else if (c == '\\' && i + 1 < section.size()) {
      tokens.push_back({Token::Literal, 0, std::string(1, section[++i])});
    } else {
      tokens.push_back({Token::Literal, 0, std::string(1, c)});
    }
  }
  // A picture without integer placeholders still shows the whole part, just
  // before the point.
  if (std::none_of(tokens.begin(), tokens.end(),
                   [](const Token& t) { return t.kind == Token::IntDigit; })) {
    auto at = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) {
      return t.kind == Token::Point || t.kind == Token::FracDigit;
    });
    // The added '#' demands no digit, so ".00" shows 12.5 as 12.50 and 0.5 as .50.
    tokens.insert(at, Token{Token::IntDigit, '#', {}});
  }
  // Scaling has to come before rounding: 0.256 under "0%" becomes 25.6 and then 26%, where
  // rounding first would give 0%.
  if (percent)
    d.Scale(2);
  d.RoundToDecimals(fracCount);

  std::string integer = d.IntegerPart(intZeros);
  if (grouped)
    integer = Group(integer);
  std::string fraction = d.FractionPart(fracCount);
  // '#' after the point shows only digits up to the last non-zero one.
  int fracShown = fracCount;
  // Stops at the last '0' placeholder. Under "0.##", 1.5 has the fraction "50" and shows one
  // digit; 2 shows none, and the point is then left out as well.
  while (fracShown > fracZeros && fraction[static_cast<std::size_t>(fracShown) - 1] == '0')
    --fracShown;

  // Pass 2: integer digits fill the integer placeholders from the right; any extra
  // digits go in front of the leftmost one.
  std::vector<std::string> intSlots;
  for (const Token& t : tokens)
    if (t.kind == Token::IntDigit)
      intSlots.emplace_back();
  {
    // Digits (and group commas) distributed right to left over the slots.
    int slot = static_cast<int>(intSlots.size()) - 1;
    std::size_t pos = integer.size();
    // "1,234" under "#,##0" fills the slots with "1,", "2", "3" and "4". Slots that get no digit
    // stay empty and print nothing.
    while (slot >= 0 && pos > 0) {
      std::size_t take = 1;
      if (integer[pos - 1] == ',' && pos >= 2)
        take = 2;  // keep a group comma with the digit to its right
      intSlots[static_cast<std::size_t>(slot)] = integer.substr(pos - take, take);
      pos -= take;
      --slot;
    }
    // The leftmost slot takes whatever is left: 12345 under "00-00" puts "12" there and prints
    // "123-45".
    if (pos > 0 && !intSlots.empty())
      intSlots[0] = integer.substr(0, pos) + intSlots[0];
  }

  std::string out;
  // The minus goes before everything, including leading literal text, and is dropped when rounding
  // left zero.
  if (d.negative && !d.IsZero() && !useNegativeSection)
    out = "-";
  std::size_t intIndex = 0;
  int fracIndex = 0;
  for (const Token& token : tokens) {
    switch (token.kind) {
      case Token::Literal:
        out += token.text;
        break;
      case Token::IntDigit:
        // There is one slot for each integer token, in the same order, so the index stays in
        // range.
        out += intSlots[intIndex++];
        break;
      case Token::Point:
        if (fracShown > 0)
          out.push_back('.');
        break;
      case Token::FracDigit:
        if (fracIndex < fracShown)
          out.push_back(fraction[static_cast<std::size_t>(fracIndex)]);
        // Counts hidden digits too, so that each placeholder keeps its own position in the
        // fraction.
        ++fracIndex;
        break;
    }
  }
  return out;
}

struct Standard {
  char letter = 0;
  int precision = -1;  // -1: none given
};

std::optional<Standard> ParseStandard(std::string_view format) {
  // One letter and at most two digits, such as "N0" or "F12". Anything else, like "0.00" or
  // "#,##0", gives nullopt, and WithFormat treats it as a picture.
  if (format.empty() || format.size() > 3)
    return std::nullopt;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
    return std::nullopt;
  Standard s;
  s.letter = c;
  if (format.size() > 1) {
    int p = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
      if (!IsDigit(format[i]))
        return std::nullopt;
      p = p * 10 + (format[i] - '0');
    }
    // A given 0 stays different from -1, so "F0" shows no decimals while "F" uses the default.
    s.precision = p;
  }
  return s;
}

enum class Kind { Float, Double, Integer };

std::string Hex(std::uint64_t value, int minDigits, bool upper) {
  static constexpr char kUpper[] = "0123456789ABCDEF";
  static constexpr char kLower[] = "0123456789abcdef";
  std::string out;
  // The loop runs at least once so that zero gives "0". Digits come lowest first and are put in
  // front: 255 with at least four digits gives "00FF" in upper case.
  do {
    out.insert(out.begin(), (upper ? kUpper : kLower)[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(out.size()) < minDigits)
    out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
  return out;
}

std::string WithFormat(const DecimalDigits& d, Kind kind, std::string_view format,
                       std::uint64_t bits) {
  // Limits the digits to what each type was read with. A 64-bit integer has at most 20 digits, so
  // 99 keeps all of them and never switches to an exponent.
  if (format.empty())
    return General(d, kind == Kind::Float ? 7 : kind == Kind::Double ? 15 : 99);
  const auto standard = ParseStandard(format);
  if (!standard)
    return Picture(d, format);
  const int p = standard->precision;
  switch (standard->letter) {
    case 'F':
    case 'f':
      return Fixed(d, p < 0 ? 2 : p, false);
    case 'N':
    case 'n':
      return Fixed(d, p < 0 ? 2 : p, true);
    case 'D':
    case 'd':
      // The minus is not counted in the width: -5 under "D3" gives "-005". Float and double values
      // leave the switch and print in the general form.
      if (kind == Kind::Integer) {
        return Sign(d) + d.IntegerPart(p < 0 ? 1 : p);
      }
      break;
    case 'G':
    case 'g': {
      const int def = kind == Kind::Float ? 7 : kind == Kind::Double ? 15 : 99;
      // A precision of 0 means the default here, unlike in the fixed formats. The case of the
      // letter is carried into the exponent mark.
      return General(d, p <= 0 ? def : p, standard->letter == 'G' ? 'E' : 'e');
    }
    case 'E':
    case 'e':
      return Scientific(d, p < 0 ? 6 : p, standard->letter);
    case 'P':
    case 'p': {
      DecimalDigits scaled = d;
      // Moving the point multiplies by 100 without a binary rounding error: 0.125 prints as "12.50
      // %".
      scaled.Scale(2);
      return Fixed(scaled, p < 0 ? 2 : p, true) + " %";
    }
    case 'X':
    case 'x':
      if (kind == Kind::Integer)
        return Hex(bits, p < 0 ? 1 : p, standard->letter == 'X');
      break;
    case 'R':
    case 'r':
      // Only integers get here with this letter, since FormatFloat and FormatDouble handle it
      // before calling; they print in full below.
      break;
    default:
      // A letter without a meaning is literal text of a picture, not an error.
      return Picture(d, format);
  }
  return General(d, kind == Kind::Float ? 7 : kind == Kind::Double ? 15 : 99);
}

template <typename T>
std::optional<std::string> NonFinite(T value) {
  if (std::isnan(value))
    return "NaN";
  if (std::isinf(value))
    return value < 0 ? "-Infinity" : "Infinity";
  return std::nullopt;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text, ParseOptions options) {
  return ParseReal<float>(text, options);
}
bool TryParseFloat(std::string_view text, float& out, ParseOptions options) {
  // Tried here first so that plain text avoids building an optional.
  if (PlainDecimal<float>(text, out))
    return true;
  const auto value = ParseReal<float>(text, options);
  if (value)
    out = *value;
  return value.has_value();
}
std::optional<double> ParseDouble(std::string_view text, ParseOptions options) {
  return ParseReal<double>(text, options);
}
std::optional<std::int32_t> ParseInt(std::string_view text) {
  return ParseWhole<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return ParseWhole<std::int64_t>(text);
}
std::optional<std::uint32_t> ParseUInt32(std::string_view text) {
  return ParseWhole<std::uint32_t>(text);
}
std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
  return ParseWhole<std::uint64_t>(text);
}

std::string FormatFloat(float value) {
  // An empty format takes the general form in WithFormat; the other one-argument overloads do the
  // same.
  return FormatFloat(value, {});
}
std::string FormatDouble(double value) {
  return FormatDouble(value, {});
}
std::string FormatInt(std::int64_t value) {
  return FormatInt(value, {});
}
std::string FormatUInt(std::uint64_t value) {
  return FormatUInt(value, {});
}

std::string FormatFloat(float value, std::string_view format) {
  // Has to come first, because DecimalDigits turns NaN and the infinities into zero.
  if (auto special = NonFinite(value))
    return *special;
  const auto standard = ParseStandard(format);
  // Starts from the value widened to double and keeps nine digits, enough to read the same float
  // back: 0.1f gives 0.100000001, where the seven digits of the general form give 0.1.
  if (standard && (standard->letter == 'R' || standard->letter == 'r'))
    return General(DecimalDigits::FromShortest(value), 9);
  return WithFormat(DecimalDigits::FromFloat(value), Kind::Float, format, 0);
}

std::string FormatDouble(double value, std::string_view format) {
  if (auto special = NonFinite(value))
    return *special;
  const auto standard = ParseStandard(format);
  // Seventeen significant digits are enough for any double to survive writing and reading back.
  if (standard && (standard->letter == 'R' || standard->letter == 'r'))
    return General(DecimalDigits::FromShortest(value), 17);
  return WithFormat(DecimalDigits::FromDouble(value), Kind::Double, format, 0);
}

std::string FormatInt(std::int64_t value, std::string_view format) {
  // The raw bits serve only the hexadecimal format, where a negative value shows its 64-bit two's
  // complement: -1 under "X" gives sixteen F digits.
  return WithFormat(DecimalDigits::FromInt(value), Kind::Integer, format,
                    static_cast<std::uint64_t>(value));
}

std::string FormatUInt(std::uint64_t value, std::string_view format) {
  return WithFormat(DecimalDigits::FromUInt(value), Kind::Integer, format, value);
}

std::string FormatGrouped(std::int64_t value) {
  // -1234567 gives "-1,234,567".
  return FormatInt(value, "N0");
}

}  // namespace engine::text
