#pragma once
// One HTTP request as the game builds it, before any transport sees it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpForm.h"

namespace engine {

enum class HttpMethod { Get, Head, Post, Put };

std::string_view HttpMethodName(HttpMethod method);

using HttpBytes = std::vector<std::uint8_t>;

// Limits that keep one transfer from holding anything up for ever. Every
// request carries them; a zero value means "use the process default".
struct HttpLimits {
  std::chrono::milliseconds connectTimeout{0};
  std::chrono::milliseconds totalTimeout{0};
  std::size_t maxResponseBytes = 0;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  // Sent in this order; a header with an empty value is sent empty.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType;  // empty: no Content-Type header
  HttpLimits limits;
  // Where the caller holds its address to a rule (https only, loopback only), the same
  // rule for every address a redirect leads to: asked before the redirect is followed,
  // on the transport's thread (so it must only read what it captured); a hop it refuses
  // ends the request as a network failure. Empty: any http or https hop is followed.
  std::function<bool(std::string_view url)> redirectRule;

  static HttpRequest Get(std::string url);
  static HttpRequest Head(std::string url);
  static HttpRequest PostForm(std::string url, const HttpForm& form);
  static HttpRequest PostText(std::string url, std::string text, std::string contentType);
  static HttpRequest Put(std::string url, const HttpBytes& bytes);

  void SetHeader(std::string name, std::string value);
};

}  // namespace engine
