/*
 * Builds the request addresses from the base class's fields and starts the transfer. PlainPairs
 * supplies both the text ConstructGetData returns and the text PostURL digests, so the two cannot
 * drift apart.
 */
#include "foundation/legacy/LegacyPHPRequest.h"

#include <openssl/evp.h>

#include "foundation/logging/EditorDebug.h"
#include "platform/net/HttpRequest.h"

namespace TWSharedScripts {

std::string TWPHPRequest::PlainPairs() const {
  std::string text;
  for (const auto& [key, value] : m_KeyValues) {
    // Each pair adds at least "=", so the text is empty only before the first pair.
    if (!text.empty())
      text.push_back('&');
    text += key + "=" + value;
  }
  return text;
}

std::string TWPHPRequest::ConstructGetData() const {
  std::string shown;
  for (const auto& entry : m_KeyValues) {
    if (!shown.empty())
      shown.push_back('&');
    shown += entry.first + "=...";
  }
  TWUtils::EditorDebug::Log("STRING DATA " + shown);
  return PlainPairs();
}

std::string TWPHPRequest::PostURL() const {
  return WithQuery(m_BaseURL, Md5Sum(PlainPairs()));
}

std::string TWPHPRequest::GetURL() const {
  return WithQuery(m_BaseURL, EscapedPairs());
}

bool TWPHPRequest::StartRequest(bool post) {
  if (IsDownloading())
    return false;
  // Called for its console line alone; the returned text is dropped.
  ConstructGetData();
  return StartTransfer(post ? engine::HttpRequest::PostForm(PostURL(), ConstructPostData())
                            : engine::HttpRequest::Get(GetURL()));
}

std::string TWPHPRequest::Md5Sum(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives an empty string, not a partial one.
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAF becomes "af", so MD5's 16 bytes give 32 digits.
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace TWSharedScripts
