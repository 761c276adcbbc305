/*
 * Passes escaping on to the text helpers and splits absolute addresses with libcurl's URL parser.
 * ParseAbsoluteUrl turns away blanks first, lets libcurl parse, then copies the pieces out through
 * Part; the deleters free libcurl's handle and strings on each way out.
 */
#include "platform/net/UrlEncoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/net/CurlGlobal.h"
#include "platform/text/UriEscape.h"

namespace engine {

namespace {

struct UrlHandleDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

// A part the address lacks and a failed lookup both come back empty. The text is copied before
// libcurl's string is freed.
std::string Part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr)
    return {};
  const std::unique_ptr<char, CurlTextDeleter> owned(raw);
  return std::string(raw);
}

}  // namespace

std::string UrlEncoding::EscapeComponent(std::string_view text) {
  return text::EscapeDataString(text);
}

std::string UrlEncoding::EscapeFormField(std::string_view text) {
  return text::EscapeFormField(text);
}

std::string UrlEncoding::Unescape(std::string_view text) {
  return text::UnescapeUri(text);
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
  // libcurl needs a terminating zero, which a string_view need not have.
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
