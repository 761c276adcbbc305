/*
 * Names the HTTP methods and builds the common kinds of request. The factories start from a
 * default HttpRequest, so the limits stay zero, meaning the process defaults, and the redirect
 * rule stays empty unless the caller sets them.
 */
#include "platform/net/HttpRequest.h"

namespace engine {

std::string_view HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Head:
      return "HEAD";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
  }
  // Reached only by a value outside the enum.
  return "GET";
}

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::Head(std::string url) {
  HttpRequest request;
  request.method = HttpMethod::Head;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::PostForm(std::string url, const HttpForm& form) {
  return PostText(std::move(url), form.Encode(), HttpForm::kContentType);
}

HttpRequest HttpRequest::PostText(std::string url, std::string text, std::string contentType) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.body = std::move(text);
  request.contentType = std::move(contentType);
  return request;
}

// The bytes are copied into the string body with their length, so zero bytes among them are kept.
HttpRequest HttpRequest::Put(std::string url, const HttpBytes& bytes) {
  HttpRequest request;
  request.method = HttpMethod::Put;
  request.url = std::move(url);
  request.body.assign(bytes.begin(), bytes.end());
  request.contentType = "application/octet-stream";
  return request;
}

// Replaces the value in place, so the header keeps its position in the sending order. Names are
// compared exactly, case included.
void HttpRequest::SetHeader(std::string name, std::string value) {
  for (auto& header : headers) {
    if (header.first == name) {
      header.second = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::move(name), std::move(value));
}

}  // namespace engine
