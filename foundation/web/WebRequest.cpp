/*
 * Serves HTTP requests one at a time from a queue shared by the whole process. A static door pairs
 * an engine request with a callback, Submit copies the request for the caller, and Enqueue starts
 * a routine when none runs. That routine, Download, sends the HEAD and then the transfer, has
 * Deliver turn the answer into text, bytes or a texture, and takes the next entry. Queue and
 * settings live in a function-local state, apart from the service object. Each started run and
 * each stop raises ticket_, so a run that finds another number after a wait ends without
 * delivering.
 */
#include "foundation/web/WebRequest.h"

#include <algorithm>
#include <exception>

#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/FileLogger.h"
#include "foundation/web/WebCache.h"
#include "platform/core/Console.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/net/Http.h"
#include "platform/net/UrlEncoding.h"

namespace TWUtils {

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kDefaultHeadTimeout = 5s;
constexpr std::chrono::milliseconds kDefaultRequestTimeout = 30s;
// How much of a received text the success line shows.
constexpr std::size_t kLoggedTextBytes = 256;

struct GeoService {
  std::string address = "https://geo.example.com";
  std::string key;
};

struct QueueState {
  std::mutex lock;
  std::deque<WebRequest::Request> requests;
  GeoService geo;
  std::chrono::milliseconds headTimeout = kDefaultHeadTimeout;
  std::chrono::milliseconds requestTimeout = kDefaultRequestTimeout;
};

// Built on first use, so settings and the waiting count can be used before any service object
// exists.
QueueState& Queued() {
  static QueueState state;
  return state;
}

// The service object itself goes with the engine; what is left is the queue.
void Reset() {
  // Waiting entries are dropped without calling their callbacks, and settings made through
  // SetGeoService and SetTimeouts fall back to their defaults.
  auto& state = Queued();
  const std::lock_guard lock(state.lock);
  state.requests.clear();
  state.geo = GeoService{};
  state.headTimeout = kDefaultHeadTimeout;
  state.requestTimeout = kDefaultRequestTimeout;
}

const bool kRegistered = engine::StaticState::Register(&Reset);

// A callback belongs to the caller; whatever it throws stays with this request.
template <typename Callback, typename... Args>
void CallContained(const Callback& callback, const Args&... args) {
  engine::GuardedCall([&] { callback(args...); }, "WebRequest: a completion callback");
}

// The save doors have no callback to tell the caller of a failed write, so the reason goes to the
// log.
void WriteCacheFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::string error;
  if (!WebCache::Write(path, bytes, &error))
    EditorDebug::LogError("WebRequest: could not save a download: " + error);
}

// A body can be large, or anything at all: the log shows where it starts.
std::string LoggedText(const std::string& text) {
  if (text.size() <= kLoggedTextBytes)
    return text;
  // text[cut] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut moves
  // back to the character's first byte: with a three-byte character at 255 to 257, byte 256 is a
  // continuation, so the cut ends at 255 and the whole character is left out.
  std::size_t cut = kLoggedTextBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;  // not inside a UTF-8 sequence
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

// A transfer's limits held to at most `left` in all, and never more than the
// request asked for itself.
engine::HttpLimits CappedLimits(engine::HttpLimits limits, std::chrono::milliseconds left) {
  // A zero time-out means "not set" and stands for the transport's default, so it has to be
  // replaced before the comparison; taken as a number, zero would win every min.
  const auto own = limits.totalTimeout.count() != 0 ? limits.totalTimeout
                                                    : engine::Http::DefaultLimits().totalTimeout;
  // Held to at least 1 ms, because `left` can be zero or negative once the HEAD has used up the
  // time, and a zero would read as "not set". With own 30 s and left 25 s the total is 25 s; with
  // left -20 ms it is 1 ms.
  limits.totalTimeout = std::max(std::min(own, left), std::chrono::milliseconds(1));
  // Connecting is part of the total, so its limit may not exceed it: a 10 s connect limit under a
  // 4 s total becomes 4 s.
  limits.connectTimeout =
      std::min(limits.connectTimeout.count() != 0 ? limits.connectTimeout
                                                  : engine::Http::DefaultLimits().connectTimeout,
               limits.totalTimeout);
  return limits;
}

// Runs before anything is queued, so a refused save sends nothing. A bad address is turned down
// silently, a path outside the cache with a log entry. The path returned is the confined one,
// which is what WebCache::Write expects.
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

void WebRequest::Constructor() {
  // Requests outlive the scene that asked for them.
  engine::Object::DontDestroyOnLoad(&gameObject());
}

WebRequest* WebRequest::Queue() {
  (void)kRegistered;
  WebRequest* queue = Instance();
  if (queue == nullptr)
    EditorDebug::LogWarning(
        "WebRequest: no request queue (the application is quitting or no "
        "engine runs); the request is dropped");
  return queue;
}

std::mutex& WebRequest::QueueLock() {
  return Queued().lock;
}

std::deque<WebRequest::Request>& WebRequest::requests() {
  return Queued().requests;
}

std::size_t WebRequest::Waiting() {
  const std::lock_guard lock(QueueLock());
  return requests().size();
}

bool WebRequest::ValidateURL(const std::string& url) {
  const auto parts = engine::ParseAbsoluteUrl(url);
  return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

// ---- doors ----

WebRequest::PlatformRequest WebRequest::Submit(Request queued) {
  WebRequest* queue = Queue();
  if (queue == nullptr)
    return nullptr;
  // Copied before the move below empties `queued`. The caller holds a snapshot of the request as
  // built; the time limits worked out later in Download do not show in it.
  auto sent = std::make_shared<const engine::HttpRequest>(queued.request);
  queue->Enqueue(std::move(queued));
  return sent;
}

WebRequest::PlatformRequest WebRequest::DownloadData(const std::string& url,
                                                     TextCallback callback) {
  return Submit(MakeRequest(engine::HttpRequest::Get(url), std::move(callback)));
}

WebRequest::PlatformRequest WebRequest::DownloadData(const std::string& url,
                                                     BytesCallback callback) {
  return Submit(MakeRequest(engine::HttpRequest::Get(url), std::move(callback)));
}

// The caller's limits are kept, but Download still caps the total time by what RequestTimeout
// leaves after the HEAD.
WebRequest::PlatformRequest WebRequest::Send(engine::HttpRequest request, TextCallback callback) {
  return Submit(MakeRequest(std::move(request), std::move(callback)));
}

WebRequest::PlatformRequest WebRequest::DownloadImage(const std::string& url,
                                                      TextureCallback callback) {
  // A null return here means the callback will never run, so a caller must not wait for it.
  if (!ValidateURL(url))
    return nullptr;
  return Submit(MakeRequest(engine::HttpRequest::Get(url), std::move(callback)));
}

WebRequest::PlatformRequest WebRequest::UploadData(const std::string& url, const std::string& text,
                                                   TextCallback callback) {
  return Submit(
      MakeRequest(engine::HttpRequest::PostText(url, engine::UrlEncoding::EscapeFormField(text),
                                                engine::HttpForm::kContentType),
                  std::move(callback)));
}

WebRequest::PlatformRequest WebRequest::UploadData(const std::string& url,
                                                   const engine::HttpForm& form,
                                                   TextCallback callback) {
  return Submit(MakeRequest(engine::HttpRequest::PostForm(url, form), std::move(callback)));
}

WebRequest::PlatformRequest WebRequest::UploadData(const std::string& url,
                                                   const engine::HttpBytes& bytes,
                                                   TextCallback callback) {
  return Submit(MakeRequest(engine::HttpRequest::Put(url, bytes), std::move(callback)));
}

WebRequest::PlatformRequest WebRequest::GetGeoData(TextCallback callback) {
  const GeoService& geo = Queued().geo;
  // The key is escaped so that a character such as & or = in it stays part of the value instead of
  // starting another parameter.
  auto request = engine::HttpRequest::Get(
      geo.address + "/?api-key=" + engine::UrlEncoding::EscapeComponent(geo.key));
  request.SetHeader("Cookie", "");
  Request queued = MakeRequest(std::move(request), std::move(callback));
  // Set before Submit, since Enqueue fills an empty logAddress with the full address, key
  // included.
  queued.logAddress = AddressForLogs(queued.request.url);
  return Submit(std::move(queued));
}

void WebRequest::SetGeoService(std::string address, std::string key) {
  // Address and key are read when GetGeoData builds its request, so one already queued keeps the
  // old pair.
  Queued().geo = GeoService{std::move(address), std::move(key)};
}

void WebRequest::SetTimeouts(std::chrono::milliseconds head, std::chrono::milliseconds request) {
  // Negative values restore the default as well. Download reads the time-outs as it reaches each
  // transfer, so a change also reaches requests that are already waiting.
  Queued().headTimeout = head.count() > 0 ? head : kDefaultHeadTimeout;
  Queued().requestTimeout = request.count() > 0 ? request : kDefaultRequestTimeout;
}

std::chrono::milliseconds WebRequest::HeadTimeout() {
  // The HEAD may not outlast the whole request: with a head setting of 10 s and a request setting
  // of 3 s, this gives 3 s.
  return std::min(Queued().headTimeout, Queued().requestTimeout);
}

std::chrono::milliseconds WebRequest::RequestTimeout() {
  return Queued().requestTimeout;
}

void WebRequest::DownloadDataAndSaveToLocation(const std::string& url, const fs::path& path) {
  const auto target = SaveTarget(url, path);
  if (!target)
    return;
  auto request = engine::HttpRequest::Get(url);
  request.limits.maxResponseBytes = WebCache::MaxSaveBytes();
  // The lambda holds its own copy of the confined path, because it runs long after this function
  // has returned.
  BytesCallback save = [target = *target](const std::string&,
                                          std::shared_ptr<const engine::HttpBytes> bytes,
                                          bool failed) {
    if (!failed && bytes && !bytes->empty())
      WriteCacheFile(target, *bytes);
  };
  Submit(MakeRequest(std::move(request), std::move(save)));
}

void WebRequest::DownloadImageAndSaveToLocation(const std::string& url, const fs::path& path) {
  const auto target = SaveTarget(url, path);
  if (!target)
    return;
  auto request = engine::HttpRequest::Get(url);
  request.limits.maxResponseBytes = WebCache::MaxSaveBytes();
  TextureCallback save = [target = *target](const std::string&,
                                            std::shared_ptr<const engine::Texture> image,
                                            bool failed) {
    if (failed || !image)
      return;
    // Encoded anew from the decoded pixels, so a JPEG download also ends up as PNG data, whatever
    // extension the path has.
    const std::vector<std::uint8_t> png = image->EncodeToPNG();
    if (png.empty())
      EditorDebug::LogError("WebRequest: could not encode a downloaded image as PNG");
    else
      WriteCacheFile(target, png);
  };
  Submit(MakeRequest(std::move(request), std::move(save)));
}

std::shared_ptr<const engine::Texture> WebRequest::PullImageFromRequest(
    const engine::HttpOperation& done, int maxSide, std::string* why) {
  // An unfinished operation gives null just like a failed one; this does not wait for the answer.
  if (!done.IsDone() || done.Response().Failed())
    return nullptr;
  auto texture = engine::Texture::DecodeImage(done.Response().body, maxSide, why);
  if (!texture)
    return nullptr;
  return std::make_shared<const engine::Texture>(std::move(*texture));
}

// ---- queue ----

WebRequest::Request WebRequest::MakeRequest(engine::HttpRequest request, TextCallback callback) {
  Request queued;
  queued.request = std::move(request);
  queued.generalAction = std::move(callback);
  return queued;
}

// Type and action are set as a pair: Deliver chooses by type and looks only at that type's action,
// so a mismatch would leave the callback uncalled. The text overload relies on the default type,
// general.
WebRequest::Request WebRequest::MakeRequest(engine::HttpRequest request, BytesCallback callback) {
  Request queued;
  queued.request = std::move(request);
  queued.type = Request::RequestType::bytes;
  queued.byteAction = std::move(callback);
  return queued;
}

WebRequest::Request WebRequest::MakeRequest(engine::HttpRequest request, TextureCallback callback) {
  Request queued;
  queued.request = std::move(request);
  queued.type = Request::RequestType::texture;
  queued.textureAction = std::move(callback);
  return queued;
}

void WebRequest::DownloadData(engine::HttpRequest request, TextCallback callback) {
  Enqueue(MakeRequest(std::move(request), std::move(callback)));
}

void WebRequest::DownloadData(engine::HttpRequest request, BytesCallback callback) {
  Enqueue(MakeRequest(std::move(request), std::move(callback)));
}

void WebRequest::DownloadImage(engine::HttpRequest request, TextureCallback callback, int maxSide) {
  Request queued = MakeRequest(std::move(request), std::move(callback));
  // The static image door has no such parameter and keeps the default of 4096.
  queued.maxImageSide = maxSide;
  Enqueue(std::move(queued));
}

void WebRequest::Enqueue(Request request) {
  if (request.logAddress.empty())
    request.logAddress = request.request.url;
  {
    // The lock covers only the push. StartDownloader takes the same non-recursive mutex, so
    // calling it inside this scope would deadlock.
    const std::lock_guard lock(QueueLock());
    requests().push_back(std::move(request));
  }
  // When a run is active nothing more is needed, as it takes the next entry when it ends. This
  // also holds for a callback that queues a request: its own run is still active.
  if (IsIdle())
    StartDownloader();
}

void WebRequest::StartDownloader() {
  // Called while a request runs, this drops that request, with no callback, and goes on to the
  // oldest waiting one.
  if (!IsIdle())
    StopDownloader();
  Request next;
  {
    // Taken out under the lock but started after it is released, because the start already runs
    // the first part of Download.
    const std::lock_guard lock(QueueLock());
    if (requests().empty())
      return;
    next = std::move(requests().front());
    requests().pop_front();
  }
  // The number this run must still find in ticket_ after each wait in order to go on.
  const std::uint64_t ticket = ++ticket_;
  // The first stretch (the HEAD going out) runs inside the start.
  const engine::RoutineHandle started =
      StartCoroutine(Download(engine::Handle<WebRequest>(this), std::move(next), ticket));
  // A run that ended inside its start (the service's object is inactive) left
  // nothing running; the request it took is gone, as a stopped one would be.
  if (ticket_ == ticket)
    Downloader = started;
}

void WebRequest::StopDownloader() {
  // Raised before the abort, so if the run wakes because of it, it sees a foreign ticket and
  // leaves before Deliver.
  ++ticket_;
  if (inFlight_)
    inFlight_->Abort();
  inFlight_.reset();
  StopCoroutine(Downloader);
  Downloader = engine::RoutineHandle();
}

engine::Routine WebRequest::Download(engine::Handle<WebRequest> self, Request request,
                                     std::uint64_t ticket) {
  // The announcement's answer changes nothing; whatever it is, the request follows.
  // It gets a short time-out of its own, so a server that never answers costs
  // the queue that much before the request itself is tried.
  // Measured on the clock the transport's time-outs run on, not the frame clock.
  const auto headSentAt = std::chrono::steady_clock::now();
  // Only the address, the limits and the redirect rule are carried over; the request's own headers
  // and body stay off the announcement.
  auto head = engine::HttpRequest::Head(request.request.url);
  head.limits = CappedLimits(request.request.limits, HeadTimeout());
  head.redirectRule = request.request.redirectRule;
  std::shared_ptr<engine::HttpOperation> operation = engine::Http::Send(std::move(head));
  // Stored before the wait, so StopDownloader can abort the HEAD while it is under way.
  self->inFlight_ = operation;
  co_await operation;

  // The service may have been destroyed during the wait, so the handle is tested before it is
  // used. The entry, the handle and the ticket were passed by value and live in the routine
  // itself, so they are still valid.
  if (self.Get() == nullptr || self->ticket_ != ticket)
    co_return;
  // Taken after the HEAD, so the time in the success log covers the transfer alone.
  const double sentAt = engine::Time::realtimeSinceStartupAsDouble();
  // Rounded up, so the two parts never add up to more than the limit: 4.2 ms spent counts as 5.
  // With the defaults, a HEAD that times out after about 5 s leaves about 25 s.
  const auto spent =
      std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - headSentAt);
  // A copy, since Deliver still needs the address in `request` after the transfer has been moved
  // away.
  engine::HttpRequest transfer = request.request;
  // The request itself gets what is left of its time.
  transfer.limits = CappedLimits(transfer.limits, RequestTimeout() - spent);
  operation = engine::Http::Send(std::move(transfer));
  self->inFlight_ = operation;
  co_await operation;

  if (self.Get() == nullptr || self->ticket_ != ticket)
    co_return;
  // Let go before the callback runs, so a callback that stops the queue finds no finished
  // operation to abort. The local pointer keeps the answer alive for Deliver.
  self->inFlight_.reset();
  Deliver(request, *operation, engine::Time::realtimeSinceStartupAsDouble() - sentAt);
  // The callback may have stopped the queue, or destroyed its object.
  WebRequest* queue = self.Get();
  if (queue == nullptr || queue->ticket_ != ticket)
    co_return;
  // Cleared first, or StartDownloader would take this run for an active one and stop it.
  queue->Downloader = engine::RoutineHandle();
  queue->StartDownloader();
}

// Runs the callback at most once. Failure reaches it as true with an empty string for text, or a
// null pointer for bytes and textures. Text requests are logged even without a callback; the other
// two types return early when nobody listens.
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
                            request.logAddress, seconds, LoggedText(text));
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
      // Handed over by shared pointer, so the callback may keep the bytes after this call without
      // copying them.
      auto bytes = std::make_shared<const engine::HttpBytes>(operation.TakeBody());
      CallContained(request.byteAction, url, bytes, false);
      return;
    }
    case Request::RequestType::texture: {
      // Without a callback nobody would receive the image, so the decoding is skipped.
      if (!request.textureAction)
        return;
      // Decoded before success is reported: a truncated or corrupt image is a
      // failure, never a texture.
      std::shared_ptr<const engine::Texture> image;
      if (!failed) {
        std::string why;
        image = PullImageFromRequest(operation, request.maxImageSide, &why);
        if (!image)
          EditorDebug::LogWarning("WebRequest: the reply from @\"" + request.logAddress +
                                  "\" is refused: " + why);
      }
      // The flag comes from the image, not from `failed`, so a reply that arrived well but could
      // not be decoded is reported as a failure too.
      CallContained(request.textureAction, url, image, image == nullptr);
      return;
    }
  }
}

}  // namespace TWUtils
