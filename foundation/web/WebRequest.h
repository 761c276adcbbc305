#pragma once
// The game's general HTTP client, a service of its own (made by the first
// request, kept across scene loads). Requests run strictly one at a time, in
// the order they were queued: a routine on the service's object announces each
// to its server with a HEAD request to the same address, sends it, waits for it
// and calls its callback (url, result, failed) on the main thread, in the frame
// the answer arrived; then it starts the next one.
//
// Every transfer carries time-outs, so no request holds the queue for ever: the
// announcing HEAD gets a short one of its own, and one request's HEAD and
// transfer together never take longer than the request time-out. A callback
// that throws is logged and the queue goes on.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/services/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/graphics/Texture.h"
#include "platform/net/HttpOperation.h"
#include "platform/net/HttpRequest.h"

namespace TWUtils {

class WebRequest : public Singleton<WebRequest> {
 public:
  using TextCallback =
      std::function<void(const std::string& url, const std::string& result, bool failed)>;
  using BytesCallback = std::function<void(
      const std::string& url, std::shared_ptr<const engine::HttpBytes> result, bool failed)>;
  // The image decoded (PNG or JPEG), its pixels readable.
  using TextureCallback = std::function<void(
      const std::string& url, std::shared_ptr<const engine::Texture> result, bool failed)>;
  using PlatformRequest = std::shared_ptr<const engine::HttpRequest>;

  // The image doors' cap when the caller gives none: 4096 x 4096 RGBA is 64 MiB.
  static constexpr int kDefaultMaxImageSide = 4096;

  struct Request {
    enum class RequestType { general = 0, bytes = 1, texture = 2 };

    engine::HttpRequest request;
    RequestType type = RequestType::general;
    TextCallback generalAction;
    BytesCallback byteAction;
    TextureCallback textureAction;
    // How logs show the address; a request carrying a key shows no query.
    std::string logAddress;
    // For an image: the most pixels on a side the caller takes; an image whose header
    // declares more is refused before it is decoded.
    int maxImageSide = kDefaultMaxImageSide;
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

  // Doors: each builds the request, queues it and returns it (none when no
  // queue can be had, as while the application quits).
  static PlatformRequest DownloadData(const std::string& url, TextCallback callback);
  static PlatformRequest DownloadData(const std::string& url, BytesCallback callback);
  // A request the caller built (limits, a redirect rule), answered as text.
  static PlatformRequest Send(engine::HttpRequest request, TextCallback callback);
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

  // Save doors: download into a file inside the web cache (WebCache::Write). A
  // bad address or a path outside the cache queues nothing. A failed or empty
  // download, or one that is not an image for the image door, writes nothing
  // and leaves an existing file in place. Images are saved as PNG.
  static void DownloadDataAndSaveToLocation(const std::string& url,
                                            const std::filesystem::path& path);
  static void DownloadImageAndSaveToLocation(const std::string& url,
                                             const std::filesystem::path& path);

  // An absolute http or https address.
  static bool ValidateURL(const std::string& url);
  // The decoded image of a finished request; none when it failed, is no image or
  // declares more than `maxSide` pixels on a side (`why` says which).
  static std::shared_ptr<const engine::Texture> PullImageFromRequest(
      const engine::HttpOperation& done, int maxSide = kDefaultMaxImageSide,
      std::string* why = nullptr);
  static void ClearCookieCache() {}

  // The geolocation service: its address and key are settings (empty key by
  // default), never part of the code.
  static void SetGeoService(std::string address, std::string key);

  // The announcing HEAD's time-out, and the most one request may take, its
  // HEAD included (settings; zero restores a default).
  static void SetTimeouts(std::chrono::milliseconds head, std::chrono::milliseconds request);
  static std::chrono::milliseconds HeadTimeout();
  static std::chrono::milliseconds RequestTimeout();

  // Enqueue steps for a request already built.
  void DownloadData(engine::HttpRequest request, TextCallback callback);
  void DownloadData(engine::HttpRequest request, BytesCallback callback);
  void DownloadImage(engine::HttpRequest request, TextureCallback callback,
                     int maxSide = kDefaultMaxImageSide);

  // Starts the oldest waiting request, or leaves the queue idle.
  void StartDownloader();
  // Drops the running request (its callback never runs); the waiting ones
  // start with the next enqueue.
  void StopDownloader();

  bool IsIdle() const { return !Downloader.IsRunning(); }
  // Requests waiting behind the running one.
  static std::size_t Waiting();

 protected:
  void Constructor() override;

 private:
  // One request from its HEAD to its delivery. `ticket` names this run, so a
  // run that was stopped or replaced meanwhile does not start the next one.
  static engine::Routine Download(engine::Handle<WebRequest> self, Request request,
                                  std::uint64_t ticket);
  static WebRequest* Queue();
  static Request MakeRequest(engine::HttpRequest request, TextCallback callback);
  static Request MakeRequest(engine::HttpRequest request, BytesCallback callback);
  static Request MakeRequest(engine::HttpRequest request, TextureCallback callback);
  // What every door does with the request it built: queue it on the service
  // and hand back what was sent, or none when no queue can be had.
  static PlatformRequest Submit(Request queued);
  void Enqueue(Request request);
  static void Deliver(Request& request, engine::HttpOperation& operation, double seconds);

  static std::mutex& QueueLock();
  static std::deque<Request>& requests();

  engine::RoutineHandle Downloader;  // none (not running) while idle
  std::uint64_t ticket_ = 0;
  std::shared_ptr<engine::HttpOperation> inFlight_;
};

}  // namespace TWUtils
