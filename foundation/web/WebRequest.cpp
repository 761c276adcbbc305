#include "foundation/web/WebRequest.h"

#include <exception>

#include "foundation/io/IOUtilities.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/FileLogger.h"
#include "foundation/web/WebCache.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/net/Http.h"
#include "platform/net/UrlEncoding.h"

namespace TWUtils {

namespace fs = std::filesystem;

namespace {

struct GeoService {
  std::string address = "https://geo.example.com";
  std::string key;
};

struct QueueState {
  std::mutex lock;
  std::deque<WebRequest::Request> requests;
  std::unique_ptr<WebRequest> instance;
  GeoService geo;
};

QueueState& State() {
  static QueueState state;
  return state;
}

void Reset() {
  auto& state = State();
  if (state.instance)
    state.instance->StopDownloader();
  state.instance.reset();
  const std::lock_guard lock(state.lock);
  state.requests.clear();
  state.geo = GeoService{};
}

const bool kRegistered = engine::StaticState::Register(&Reset);

// A callback belongs to the caller; whatever it throws stays with this request.
template <typename Callback, typename... Args>
void CallContained(const Callback& callback, const Args&... args) {
  try {
    callback(args...);
  } catch (const std::exception& e) {
    engine::Console::Exception(std::string("WebRequest: a completion callback threw: ") + e.what());
  } catch (...) {
    engine::Console::Exception("WebRequest: a completion callback threw");
  }
}

void WriteCacheFile(const fs::path& path, const engine::HttpBytes& bytes) {
  IOUtilities::CreateDataAtPath(path.string(), bytes, true);
}

std::optional<fs::path> SaveTarget(const std::string& url, const fs::path& path) {
  if (!WebRequest::ValidateURL(url))
    return std::nullopt;
  auto target = WebCache::Confine(path);
  if (!target)
    EditorDebug::LogError("WebRequest: refusing to save outside the web cache: " + path.string());
  return target;
}

std::string AddressForLogs(const std::string& url) {
  const auto query = url.find('?');
  return query == std::string::npos ? url : url.substr(0, query);
}

}  // namespace

engine::HttpOperation::Callback WebRequest::Continue(
    const std::shared_ptr<Download>& download,
    void (WebRequest::*step)(const std::shared_ptr<Download>&)) {
  // Weak, so a request dropped from the queue is not kept alive by its own
  // transfer, and the queue is looked up afresh in case it has gone.
  return [weak = std::weak_ptr<Download>(download), step](const engine::HttpResponse&) {
    auto* queue = State().instance.get();
    if (auto alive = weak.lock(); alive && queue)
      (queue->*step)(alive);
  };
}

WebRequest& WebRequest::Instance() {
  (void)kRegistered;
  auto& instance = State().instance;
  if (!instance)
    instance = std::make_unique<WebRequest>();
  return *instance;
}

std::mutex& WebRequest::QueueLock() {
  return State().lock;
}

std::deque<WebRequest::Request>& WebRequest::requests() {
  return State().requests;
}

std::size_t WebRequest::Waiting() const {
  const std::lock_guard lock(QueueLock());
  return requests().size();
}

bool WebRequest::ValidateURL(const std::string& url) {
  const auto parts = engine::ParseAbsoluteUrl(url);
  return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

// ---- doors ----

WebRequest::PlatformRequest WebRequest::DownloadData(const std::string& url,
                                                     TextCallback callback) {
  auto request = engine::HttpRequest::Get(url);
  Instance().DownloadData(request, std::move(callback));
  return std::make_shared<const engine::HttpRequest>(std::move(request));
}

WebRequest::PlatformRequest WebRequest::DownloadData(const std::string& url,
                                                     BytesCallback callback) {
  auto request = engine::HttpRequest::Get(url);
  Instance().DownloadData(request, std::move(callback));
  return std::make_shared<const engine::HttpRequest>(std::move(request));
}

WebRequest::PlatformRequest WebRequest::DownloadImage(const std::string& url,
                                                      TextureCallback callback) {
  if (!ValidateURL(url))
    return nullptr;
  auto request = engine::HttpRequest::Get(url);
  Instance().DownloadImage(request, std::move(callback));
  return std::make_shared<const engine::HttpRequest>(std::move(request));
}

WebRequest::PlatformRequest WebRequest::UploadData(const std::string& url, const std::string& text,
                                                   TextCallback callback) {
  auto request = engine::HttpRequest::PostText(url, engine::UrlEncoding::EscapeFormField(text),
                                               engine::HttpForm::kContentType);
  Instance().DownloadData(request, std::move(callback));
  return std::make_shared<const engine::HttpRequest>(std::move(request));
}

WebRequest::PlatformRequest WebRequest::UploadData(const std::string& url,
                                                   const engine::HttpForm& form,
                                                   TextCallback callback) {
  auto request = engine::HttpRequest::PostForm(url, form);
  Instance().DownloadData(request, std::move(callback));
  return std::make_shared<const engine::HttpRequest>(std::move(request));
}

WebRequest::PlatformRequest WebRequest::UploadData(const std::string& url,
                                                   const engine::HttpBytes& bytes,
                                                   TextCallback callback) {
  auto request = engine::HttpRequest::Put(url, bytes);
  Instance().DownloadData(request, std::move(callback));
  return std::make_shared<const engine::HttpRequest>(std::move(request));
}

WebRequest::PlatformRequest WebRequest::GetGeoData(TextCallback callback) {
  const GeoService& geo = State().geo;
  auto request = engine::HttpRequest::Get(
      geo.address + "/?api-key=" + engine::UrlEncoding::EscapeComponent(geo.key));
  request.SetHeader("Cookie", "");
  Request queued;
  queued.request = request;
  queued.generalAction = std::move(callback);
  queued.logAddress = AddressForLogs(request.url);
  Instance().Enqueue(std::move(queued));
  return std::make_shared<const engine::HttpRequest>(std::move(request));
}

void WebRequest::SetGeoService(std::string address, std::string key) {
  State().geo = GeoService{std::move(address), std::move(key)};
}

void WebRequest::DownloadDataAndSaveToLocation(const std::string& url, const fs::path& path) {
  const auto target = SaveTarget(url, path);
  if (!target)
    return;
  auto request = engine::HttpRequest::Get(url);
  request.limits.maxResponseBytes = WebCache::MaxSaveBytes();
  Instance().DownloadData(
      std::move(request),
      BytesCallback([target = *target](const std::string&,
                                       std::shared_ptr<const engine::HttpBytes> bytes,
                                       bool failed) {
        if (!failed && bytes && !bytes->empty())
          WriteCacheFile(target, *bytes);
      }));
}

void WebRequest::DownloadImageAndSaveToLocation(const std::string& url, const fs::path& path) {
  const auto target = SaveTarget(url, path);
  if (!target)
    return;
  auto request = engine::HttpRequest::Get(url);
  request.limits.maxResponseBytes = WebCache::MaxSaveBytes();
  // The bytes are written as they came: the cache's reader decodes PNG and
  // JPEG alike.
  Instance().DownloadImage(
      std::move(request),
      [target = *target](const std::string&, std::shared_ptr<const WebImage> image, bool failed) {
        if (!failed && image)
          WriteCacheFile(target, image->encoded);
      });
}

std::shared_ptr<const WebImage> WebRequest::PullImageFromRequest(
    const engine::HttpOperation& done) {
  if (!done.IsDone() || done.Response().Failed())
    return nullptr;
  return WebImage::FromBytes(done.Response().body);
}

// ---- queue ----

void WebRequest::DownloadData(engine::HttpRequest request, TextCallback callback) {
  Request queued;
  queued.request = std::move(request);
  queued.generalAction = std::move(callback);
  Enqueue(std::move(queued));
}

void WebRequest::DownloadData(engine::HttpRequest request, BytesCallback callback) {
  Request queued;
  queued.request = std::move(request);
  queued.type = Request::RequestType::bytes;
  queued.byteAction = std::move(callback);
  Enqueue(std::move(queued));
}

void WebRequest::DownloadImage(engine::HttpRequest request, TextureCallback callback) {
  Request queued;
  queued.request = std::move(request);
  queued.type = Request::RequestType::texture;
  queued.textureAction = std::move(callback);
  Enqueue(std::move(queued));
}

void WebRequest::Enqueue(Request request) {
  if (request.logAddress.empty())
    request.logAddress = request.request.url;
  {
    const std::lock_guard lock(QueueLock());
    requests().push_back(std::move(request));
  }
  if (Downloader == nullptr)
    StartDownloader();
}

void WebRequest::StartDownloader() {
  if (Downloader != nullptr)
    StopDownloader();
  Request next;
  {
    const std::lock_guard lock(QueueLock());
    if (requests().empty())
      return;
    next = std::move(requests().front());
    requests().pop_front();
  }
  auto download = std::make_shared<Download>();
  download->request = std::move(next);
  Downloader = download;
  // The announcement's answer changes nothing; whatever it is, the request follows.
  auto head = engine::HttpRequest::Head(download->request.request.url);
  head.limits = download->request.request.limits;
  download->operation =
      engine::Http::Send(std::move(head), Continue(download, &WebRequest::OnAnnounced));
}

void WebRequest::StopDownloader() {
  if (Downloader && Downloader->operation)
    Downloader->operation->Abort();
  Downloader = nullptr;
}

void WebRequest::OnAnnounced(const std::shared_ptr<Download>& download) {
  if (Downloader != download)
    return;  // stopped meanwhile
  download->sentAt = std::chrono::steady_clock::now();
  download->operation =
      engine::Http::Send(download->request.request, Continue(download, &WebRequest::OnFinished));
}

void WebRequest::OnFinished(const std::shared_ptr<Download>& download) {
  if (Downloader != download)
    return;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - download->sentAt;
  Deliver(download->request, *download->operation, elapsed.count());
  download->operation.reset();
  // The callback may have stopped the queue or started another request.
  if (Downloader == download)
    StartDownloader();
}

void WebRequest::Deliver(Request& request, engine::HttpOperation& operation, double seconds) {
  const engine::HttpResponse& response = operation.Response();
  const std::string& url = request.request.url;
  const bool failed = response.Failed();
  switch (request.type) {
    case Request::RequestType::general: {
      if (failed) {
        FileLogger::LogErrorToFile("Web request failed @\"{0}\"\n{1}", request.logAddress,
                                   response.error);
        if (request.generalAction)
          CallContained(request.generalAction, url, std::string(), true);
        return;
      }
      const std::string text = response.Text();
      FileLogger::LogToFile("Downloaded string from @\"{0}\" Time passed: {1:0.00}s\n[TEXT]\n{2}",
                            request.logAddress, seconds, text);
      if (request.generalAction)
        CallContained(request.generalAction, url, text, false);
      return;
    }
    case Request::RequestType::bytes: {
      if (!request.byteAction)
        return;
      if (failed) {
        CallContained(request.byteAction, url, std::shared_ptr<const engine::HttpBytes>(), true);
        return;
      }
      auto bytes = std::make_shared<const engine::HttpBytes>(operation.TakeBody());
      CallContained(request.byteAction, url, bytes, false);
      return;
    }
    case Request::RequestType::texture: {
      if (!request.textureAction)
        return;
      std::shared_ptr<const WebImage> image;
      if (!failed) {
        image = WebImage::FromBytes(operation.TakeBody());
        if (!image)
          EditorDebug::LogWarning("WebRequest: the reply from @\"" + request.logAddress +
                                  "\" is not a PNG or JPEG image");
      }
      CallContained(request.textureAction, url, image, image == nullptr);
      return;
    }
  }
}

}  // namespace TWUtils
