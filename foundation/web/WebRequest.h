#pragma once
// The game's general HTTP client. Requests run strictly one at a time, in the
// order they were queued; each is announced to its server with a HEAD request
// to the same address first, and its callback (url, result, failed) runs on
// the main thread when it has finished.
//
// Every transfer carries the HTTP layer's time-outs, so no request holds the
// queue for ever, and a callback that throws is logged and the queue goes on.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/web/WebImage.h"
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpRequest.h"

namespace TWUtils {

class WebRequest {
 public:
  using TextCallback =
      std::function<void(const std::string& url, const std::string& result, bool failed)>;
  using BytesCallback = std::function<void(
      const std::string& url, std::shared_ptr<const engine::HttpBytes> result, bool failed)>;
  using TextureCallback = std::function<void(const std::string& url,
                                             std::shared_ptr<const WebImage> result, bool failed)>;
  using PlatformRequest = std::shared_ptr<const engine::HttpRequest>;

  struct Request {
    enum class RequestType { general = 0, bytes = 1, texture = 2 };

    engine::HttpRequest request;
    RequestType type = RequestType::general;
    TextCallback generalAction;
    BytesCallback byteAction;
    TextureCallback textureAction;
    // How logs show the address; a request carrying a key shows no query.
    std::string logAddress;
  };

  // Reply shape of the geolocation query.
  struct GeoData {
    struct Currency {
      std::string symbol;
    };
    Currency currency;
  };
  struct StringRequests {
    PlatformRequest request;
    TextCallback action;
  };
  struct TextureRequests {
    PlatformRequest request;
    TextureCallback action;
  };
  struct WebTextureSaveData {
    std::string url;
    std::string path;
  };

  static WebRequest& Instance();

  // Doors: each builds the request, queues it and returns it.
  static PlatformRequest DownloadData(const std::string& url, TextCallback callback);
  static PlatformRequest DownloadData(const std::string& url, BytesCallback callback);
  // Invalid addresses queue nothing, return none and never call back.
  static PlatformRequest DownloadImage(const std::string& url, TextureCallback callback);
  // POST of the text, form-escaped, with the form content type.
  static PlatformRequest UploadData(const std::string& url, const std::string& text,
                                    TextCallback callback);
  static PlatformRequest UploadData(const std::string& url, const engine::HttpForm& form,
                                    TextCallback callback);
  // PUT of the bytes.
  static PlatformRequest UploadData(const std::string& url, const engine::HttpBytes& bytes,
                                    TextCallback callback);
  static PlatformRequest GetGeoData(TextCallback callback);

  // Save doors: download into a file inside the web cache (WebCache). A bad
  // address or a path outside the cache queues nothing. A failed or empty
  // download writes nothing and leaves an existing file in place.
  static void DownloadDataAndSaveToLocation(const std::string& url,
                                            const std::filesystem::path& path);
  static void DownloadImageAndSaveToLocation(const std::string& url,
                                             const std::filesystem::path& path);

  // An absolute http or https address.
  static bool ValidateURL(const std::string& url);
  static std::shared_ptr<const WebImage> PullImageFromRequest(const engine::HttpOperation& done);
  static void ClearCookieCache() {}

  // The geolocation service: its address and key are settings (empty key by
  // default), never part of the code.
  static void SetGeoService(std::string address, std::string key);

  // Enqueue steps for a request already built.
  void DownloadData(engine::HttpRequest request, TextCallback callback);
  void DownloadData(engine::HttpRequest request, BytesCallback callback);
  void DownloadImage(engine::HttpRequest request, TextureCallback callback);

  void StartDownloader();
  // Drops the running request (its callback never runs); the waiting ones
  // start with the next enqueue.
  void StopDownloader();

  bool IsIdle() const { return Downloader == nullptr; }
  std::size_t Waiting() const;

 private:
  struct Download {
    Request request;
    std::shared_ptr<engine::HttpOperation> operation;
    std::chrono::steady_clock::time_point sentAt;
  };

  static engine::HttpOperation::Callback Continue(
      const std::shared_ptr<Download>& download,
      void (WebRequest::*step)(const std::shared_ptr<Download>&));
  void Enqueue(Request request);
  void OnAnnounced(const std::shared_ptr<Download>& download);
  void OnFinished(const std::shared_ptr<Download>& download);
  static void Deliver(Request& request, engine::HttpOperation& operation, double seconds);

  static std::mutex& QueueLock();
  static std::deque<Request>& requests();

  std::shared_ptr<Download> Downloader;
};

}  // namespace TWUtils
