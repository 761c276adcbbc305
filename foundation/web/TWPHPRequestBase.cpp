/*
 * Holds the fields of a server call and runs its single transfer, either as a routine or in steps
 * that a caller polls. Derived classes supply StartRequest and CompleteRequest, which use
 * StartTransfer and EndTransfer. The downloading flag is raised by StartTransfer and lowered by
 * EndTransfer, so a finished transfer still blocks a new one until it has been completed.
 */
#include "foundation/web/TWPHPRequestBase.h"

#include <algorithm>

#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/TWDebug.h"
#include "platform/net/Http.h"
#include "platform/net/UrlEncoding.h"

namespace Tarnwick::Network {

TWPHPRequestBase::TWPHPRequestBase(std::string baseURL) : m_BaseURL(std::move(baseURL)) {}

TWPHPRequestBase::TWPHPRequestBase(std::string baseURL, std::string functionName)
    : TWPHPRequestBase(std::move(baseURL)) {
  // Added during construction, so it comes first and a later "_f" is refused as a duplicate.
  AddKeyValue("_f", functionName);
}

bool TWPHPRequestBase::AddKeyValue(const std::string& key, const std::string& value) {
  const bool present = std::any_of(m_KeyValues.begin(), m_KeyValues.end(),
                                   [&key](const KeyValue& entry) { return entry.first == key; });
  if (present) {
    TWUtils::EditorDebug::LogError("TWPHPRequest.AddKeyValue: the key \"" + key +
                                   "\" was already added; the first value stays");
    return false;
  }
  m_KeyValues.emplace_back(key, value);
  return true;
}

// Not just a query: without a transfer it also writes the error text that Error() returns.
bool TWPHPRequestBase::DidErrorOccur() {
  if (!DownloadData) {
    m_Error = "Download data was null";
    return true;
  }
  return !m_Error.empty();
}

engine::HttpForm TWPHPRequestBase::ConstructPostData() const {
  engine::HttpForm form;
  for (const auto& [key, value] : m_KeyValues)
    form.Add(key, value);
  return form;
}

// The field "n" with the value "a&b" becomes "n=a%26b", so its "&" cannot be read as a separator.
std::string TWPHPRequestBase::EscapedPairs() const {
  std::string text;
  for (const auto& [key, value] : m_KeyValues) {
    if (!text.empty())
      text.push_back('&');
    text += engine::UrlEncoding::EscapeComponent(key);
    text.push_back('=');
    text += engine::UrlEncoding::EscapeComponent(value);
  }
  return text;
}

// "a.php" gives "a.php?q", "a.php?x=1" gives "a.php?x=1&q", and "a.php?" gives "a.php?q" without a
// second separator.
std::string TWPHPRequestBase::WithQuery(const std::string& base, const std::string& query) {
  if (base.find('?') == std::string::npos)
    return base + "?" + query;
  if (!base.empty() && (base.back() == '?' || base.back() == '&'))
    return base + query;
  return base + "&" + query;
}

engine::Routine TWPHPRequestBase::PerformRequest(bool post) {
  return Perform(this, life_, post);
}

// Static, with its state in parameters that the coroutine keeps for itself, because the request
// may be destroyed during the wait. After the wait, self must not be touched until alive has been
// checked.
engine::Routine TWPHPRequestBase::Perform(TWPHPRequestBase* self, std::weak_ptr<const bool> alive,
                                          bool post) {
  if (!self->StartRequest(post))
    co_return;
  // This local share keeps the operation alive through the wait even if the request goes away.
  const std::shared_ptr<engine::HttpOperation> transfer = self->DownloadData;
  co_await transfer;
  if (alive.expired())
    co_return;
  self->CompleteRequest();
}

bool TWPHPRequestBase::StartTransfer(engine::HttpRequest request) {
  if (m_Downloading)
    return false;
  m_Downloading = true;
  request.redirectRule = RedirectRule;
  DownloadData = engine::Http::Send(std::move(request));
  return true;
}

bool TWPHPRequestBase::EndTransfer() {
  m_Downloading = false;
  // Set before DidErrorOccur, which judges the transfer by this text.
  m_Error = DownloadData ? DownloadData->Response().error : std::string();
  if (!DidErrorOccur())
    return true;
  TWDebug::LogNetworkAction("TWPHPRequest.PerformRequest Error: " + m_Error, true);
  return false;
}

}  // namespace Tarnwick::Network
