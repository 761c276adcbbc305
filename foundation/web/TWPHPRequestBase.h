#pragma once
// What both server-request classes share: the endpoint, the fields in the
// order added (each key once), the one transfer and its error text.
//
// Field values may hold tokens, so nothing here ever writes a value to a log.

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

  // Appends the field; a key already present is refused with an error line,
  // leaving the fields as they were. Returns whether it was added.
  bool AddKeyValue(const std::string& key, const std::string& value);

  // True before any transfer ("Download data was null") and after a failed one.
  bool DidErrorOccur();
  const std::string& Error() const { return m_Error; }

  // One form field per entry, in insertion order.
  engine::HttpForm ConstructPostData() const;

  const std::string& BaseURL() const { return m_BaseURL; }
  const std::vector<KeyValue>& KeyValues() const { return m_KeyValues; }
  bool IsDownloading() const { return m_Downloading; }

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
};

}  // namespace Tarnwick::Network
