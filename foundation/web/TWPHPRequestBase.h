#pragma once
// What both server-request classes share: the endpoint, the fields in the
// order added (each key once), the one transfer and its error text.
//
// Field values may hold tokens, so nothing here ever writes a value to a log.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpOperation.h"

namespace Tarnwick::Network {

class TWPHPRequestBase {
 public:
  using KeyValue = std::pair<std::string, std::string>;

  explicit TWPHPRequestBase(std::string baseURL);
  // The function name always goes first, as "_f".
  TWPHPRequestBase(std::string baseURL, std::string functionName);
  virtual ~TWPHPRequestBase() = default;
  // One object is one call; its routine refers to it, so it stays where it is.
  TWPHPRequestBase(const TWPHPRequestBase&) = delete;
  TWPHPRequestBase& operator=(const TWPHPRequestBase&) = delete;

  // Appends the field; a key already present is refused with an error line,
  // leaving the fields as they were. Returns whether it was added.
  bool AddKeyValue(const std::string& key, const std::string& value);

  // The request routine, started on a host and waited for:
  //   co_await request.PerformRequest(true);                // from a routine, or
  //   host->StartCoroutine(request.PerformRequest(true));   // and watch the handle
  // It sends (its first stretch, inside the start), waits for the transfer and
  // reads the outcome. Started while a transfer is under way it ends at once,
  // sending nothing. A request destroyed before its routine ends is never
  // touched again: the routine just ends.
  engine::Routine PerformRequest(bool post);

  // The routine's two steps, for callers that poll instead: StartRequest sends
  // (nothing when a transfer is under way; returns whether it sent),
  // IsFinished tells when the reply is in, CompleteRequest reads it.
  virtual bool StartRequest(bool post) = 0;
  bool IsFinished() const { return TransferFinished(); }
  virtual void CompleteRequest() = 0;

  // True before any transfer ("Download data was null") and after a failed one.
  bool DidErrorOccur();
  const std::string& Error() const { return m_Error; }

  // One form field per entry, in insertion order.
  engine::HttpForm ConstructPostData() const;

  const std::string& BaseURL() const { return m_BaseURL; }
  const std::vector<KeyValue>& KeyValues() const { return m_KeyValues; }
  bool IsDownloading() const { return m_Downloading; }

  // Where the server's address is held to a rule, the same rule for every redirect hop
  // (see engine::HttpRequest::redirectRule); empty: any http or https hop.
  std::function<bool(std::string_view)> RedirectRule;

 protected:
  // Each key and value percent-encoded, joined by "&": no value can add a field.
  std::string EscapedPairs() const;
  // The base address with a query added: "?" when it holds none, else "&".
  static std::string WithQuery(const std::string& base, const std::string& query);

  // Starts the transfer unless one is under way; returns whether it started.
  bool StartTransfer(engine::HttpRequest request);
  bool TransferFinished() const { return DownloadData && DownloadData->IsDone(); }
  // Ends the transfer: takes its error text and logs a failure on the network
  // channel. Returns whether the transfer succeeded.
  bool EndTransfer();

  std::string m_BaseURL;
  std::string m_Response;  // kept for the record shape; never used
  std::string m_Error;
  bool m_Downloading = false;
  std::vector<KeyValue> m_KeyValues;
  std::shared_ptr<engine::HttpOperation> DownloadData;

 private:
  static engine::Routine Perform(TWPHPRequestBase* self, std::weak_ptr<const bool> alive,
                                 bool post);

  // Expires with the object, so its routine can tell it has gone.
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace Tarnwick::Network
