#pragma once
// The older copy of the server request: the same fields and error handling as
// Tarnwick::Network::TWPHPRequest, no reply parsing, and a POST address that
// carries the MD5 digest of the field text.

#include <string>

#include "foundation/web/TWPHPRequestBase.h"

namespace TWSharedScripts {

class TWPHPRequest : public Tarnwick::Network::TWPHPRequestBase {
 public:
  using TWPHPRequestBase::TWPHPRequestBase;

  // "k=v&k2=v2" as the fields stand, unescaped (the text the digest covers).
  // The console gets "STRING DATA " with the keys only: values may be tokens.
  std::string ConstructGetData() const;

  // The addresses each method goes to: a POST to the base address with the
  // digest as its query, a GET with the escaped fields as its query.
  std::string PostURL() const;
  std::string GetURL() const;

  // Sends unless a transfer is under way; returns whether it sent.
  bool StartRequest(bool post) override;
  // Takes the error text; nothing is parsed.
  void CompleteRequest() override { EndTransfer(); }

  // MD5 of the text's UTF-8 bytes, 32 lower-case hex digits.
  static std::string Md5Sum(const std::string& text);

 private:
  std::string PlainPairs() const;
};

}  // namespace TWSharedScripts
