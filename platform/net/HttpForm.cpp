/*
 * Builds a form body by joining the escaped fields in the order added, repeated keys included.
 */
#include "platform/net/HttpForm.h"

#include "platform/net/UrlEncoding.h"

namespace engine {

void HttpForm::Add(std::string key, std::string value) {
  fields_.emplace_back(std::move(key), std::move(value));
}

std::string HttpForm::Encode() const {
  std::string body;
  for (const auto& [key, value] : fields_) {
    // Each field writes at least '=', so an empty body means no field came before.
    if (!body.empty())
      body.push_back('&');
    body += UrlEncoding::EscapeFormField(key);
    body.push_back('=');
    body += UrlEncoding::EscapeFormField(value);
  }
  return body;
}

}  // namespace engine
