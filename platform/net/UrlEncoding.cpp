#include "platform/net/UrlEncoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/net/CurlGlobal.h"

namespace engine {

namespace {

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string Escape(std::string_view text, bool spaceAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else if (c == ' ' && spaceAsPlus) {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

struct UrlHandleDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

std::string Part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr)
    return {};
  const std::unique_ptr<char, CurlTextDeleter> owned(raw);
  return std::string(raw);
}

}  // namespace

std::string UrlEncoding::EscapeComponent(std::string_view text) {
  return Escape(text, false);
}

std::string UrlEncoding::EscapeFormField(std::string_view text) {
  return Escape(text, true);
}

std::string UrlEncoding::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::optional<UrlParts> ParseAbsoluteUrl(std::string_view url) {
  // Control characters and blanks never belong in an address we send.
  if (url.empty() || std::any_of(url.begin(), url.end(),
                                 [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
    return std::nullopt;
  EnsureCurlGlobalInit();
  const std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
  if (!handle)
    return std::nullopt;
  const std::string text(url);
  // No scheme guessing: a relative address must fail here.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
      CURLUE_OK)
    return std::nullopt;
  UrlParts parts;
  parts.scheme = Part(handle.get(), CURLUPART_SCHEME);
  std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  parts.host = Part(handle.get(), CURLUPART_HOST);
  parts.path = Part(handle.get(), CURLUPART_PATH);
  if (parts.path.empty())
    parts.path = "/";
  parts.query = Part(handle.get(), CURLUPART_QUERY);
  if (parts.scheme.empty())
    return std::nullopt;
  return parts;
}

}  // namespace engine
