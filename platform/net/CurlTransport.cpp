/*
 * Carries out HTTP operations on one worker thread with libcurl's multi interface. Start queues an
 * operation and wakes the worker, which builds a Transfer for it, drives all running transfers
 * together and resolves each operation with a response or a failure. The libcurl callbacks run on
 * that thread and note in the Transfer why they stopped it, so that Complete can pick the error
 * text. The mutex guards the queue and the stop flag; running transfers belong to the worker
 * alone.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/CurlGlobal.h"

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
// The longest quiet wait in Run's loop before the transfers are driven again.
constexpr int kPollMilliseconds = 100;

// One transfer's buffers; lives on the worker thread only.
struct Transfer {
  // Keeps the request alive while libcurl holds pointers to its body.
  std::shared_ptr<HttpOperation> operation;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpBytes body;
  std::string statusLine;
  long status = 0;  // of the answer whose headers are coming in
  bool tooLarge = false;
  bool refusedRedirect = false;
  // libcurl writes here through a pointer set in Prepare, so a Transfer must stay at one address
  // while its handle lives.
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle goes first because it still refers to the header list. It must have left the multi
  // handle by then.
  ~Transfer() {
    if (easy != nullptr)
      curl_easy_cleanup(easy);
    if (headers != nullptr)
      curl_slist_free_all(headers);
  }
};

// libcurl hands over the body in pieces; returning any count other than the one received ends the
// transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  const std::size_t limit = transfer->operation->Request().limits.maxResponseBytes;
  // A limit of 0 means none. With a limit of 1000 and 900 bytes stored, a piece of 200 is refused
  // whole.
  if (limit != 0 && transfer->body.size() + bytes > limit) {
    transfer->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

bool IsFollowedRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Where a Location header leads from the address being answered, resolved as libcurl
// resolves it; empty when it cannot be made into an address.
std::string RedirectTarget(CURL* easy, std::string_view location) {
  // Points into the easy handle's own memory, so it is not freed here.
  char* current = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current) != CURLE_OK || current == nullptr)
    return {};
  CURLU* url = curl_url();
  std::string target;
  char* resolved = nullptr;
  // Setting a second address on the same CURLU resolves it against the first: "/b" answered from
  // "/a/x" keeps scheme and host and becomes "/b".
  if (url != nullptr && curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, std::string(location).c_str(), 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_URL, &resolved, 0) == CURLUE_OK)
    target = resolved;
  // resolved is libcurl's memory and has to go back through curl_free. Both calls accept null, so
  // a failed step needs no path of its own.
  curl_free(resolved);
  curl_url_cleanup(url);
  return target;
}

// Called once per header line, status lines included, for each answer in a redirect chain. The
// data has no terminating zero, hence the copy by length.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string line(data, bytes);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
    line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A redirect brings several answers; the last one counts.
    transfer->statusLine = line;
    const std::size_t space = line.find(' ');
    // For "HTTP/1.1 302 Found" the space is at 8 and atol reads 302, stopping at the next space.
    transfer->status = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
    return bytes;
  }
  const auto& rule = transfer->operation->Request().redirectRule;
  constexpr std::string_view kLocation = "location:";
  // Header names ignore case, so the line's letters are lowered to match kLocation. The size check
  // keeps std::equal from reading past the line's end.
  if (rule && IsFollowedRedirect(transfer->status) && line.size() > kLocation.size() &&
      std::equal(kLocation.begin(), kLocation.end(), line.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
    // A view into line, valid only while line is.
    std::string_view location = std::string_view(line).substr(kLocation.size());
    while (!location.empty() && (location.front() == ' ' || location.front() == '\t'))
      location.remove_prefix(1);
    const std::string target = RedirectTarget(transfer->easy, location);
    // A target that cannot be resolved is refused without asking the rule.
    if (target.empty() || !rule(target)) {
      transfer->refusedRedirect = true;
      return 0;  // makes libcurl stop before it follows
    }
  }
  return bytes;
}

// A nonzero result makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which Complete reports as a
// cancelled request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->operation->AbortRequested() ? 1 : 0;
}

// Returns a Transfer even when no handle could be made; Add checks easy for that. The options
// below store raw pointers to the Transfer and its request, so both must outlive the handle.
std::unique_ptr<Transfer> Prepare(std::shared_ptr<HttpOperation> operation) {
  auto transfer = std::make_unique<Transfer>();
  transfer->operation = std::move(operation);
  const HttpRequest& request = transfer->operation->Request();
  CURL* easy = curl_easy_init();
  if (easy == nullptr)
    return transfer;
  transfer->easy = easy;

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // Keeps libcurl from using signals for timeouts, which does not suit a worker thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // Counts are passed on unscaled, so both limits need to be in milliseconds. libcurl reads 0 as
  // its default for connecting and as no limit for the total.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(request.limits.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(request.limits.totalTimeout.count()));
  // Lets libcurl refuse early when the server announces too large a size; OnBody covers bodies of
  // unannounced length.
  if (request.limits.maxResponseBytes != 0)
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.limits.maxResponseBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
  // Without this libcurl leaves OnProgress uncalled and an abort would go unnoticed.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

  switch (request.method) {
    case HttpMethod::Get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Head:
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case HttpMethod::Post:
    case HttpMethod::Put:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // libcurl keeps this pointer and does not copy the bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      // Put shares the Post set-up for its body and only swaps the method name.
      if (request.method == HttpMethod::Put)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
  }

  // No "Expect: 100-continue" round trip for the small bodies the game sends.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  if (!request.contentType.empty())
    transfer->headers =
        curl_slist_append(transfer->headers, ("Content-Type: " + request.contentType).c_str());
  for (const auto& [name, value] : request.headers) {
    // libcurl sends "Name;" as a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  }
  // The handle refers to the list without copying it, so the list is freed only in the destructor.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  return transfer;
}

HttpResponse Complete(Transfer& transfer, CURLcode result) {
  HttpResponse response;
  long status = 0;
  // Stays 0 when no answer arrived.
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  char* contentType = nullptr;
  if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK &&
      contentType != nullptr)
    response.contentType = contentType;
  response.body = std::move(transfer.body);

  // A refused redirect and an oversized body both end in a general write error, so the flags are
  // asked before libcurl's own text.
  if (result != CURLE_OK) {
    response.networkError = true;
    if (transfer.refusedRedirect)
      response.error = "Redirected to an address the request may not go to";
    else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      response.error = "Response exceeds the size limit of " +
                       std::to_string(transfer.operation->Request().limits.maxResponseBytes) +
                       " bytes";
    else if (result == CURLE_ABORTED_BY_CALLBACK)
      response.error = "Request cancelled";
    else if (transfer.errorText[0] != '\0')
      response.error = transfer.errorText;
    else
      response.error = curl_easy_strerror(result);
    // A partial body is dropped, while status and content type stay.
    response.body.clear();
  } else if (status >= 400) {
    // The body is kept here. The error is the status line, such as "HTTP/1.1 404 Not Found", or
    // "HTTP error 404" when there is none.
    response.httpError = true;
    response.error =
        transfer.statusLine.empty() ? "HTTP error " + std::to_string(status) : transfer.statusLine;
  }
  return response;
}

}  // namespace

struct CurlTransport::Worker {
  std::mutex mutex;
  std::deque<std::shared_ptr<HttpOperation>> waiting;
  bool stopping = false;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> running;
  std::thread thread;

  void Run() {
    for (;;) {
      // The queue is swapped out so that the lock is not held while transfers are prepared.
      std::deque<std::shared_ptr<HttpOperation>> started;
      {
        const std::lock_guard lock(mutex);
        if (stopping)
          break;
        started.swap(waiting);
      }
      for (auto& operation : started)
        Add(std::move(operation));
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      // Handle and result go to Finish by value, since the message is no longer valid once the
      // handle leaves the multi handle.
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
          Finish(message->easy_handle, message->data.result);
      }
      // Returns on network activity, a wake-up or the time limit. A wake-up sent before this call
      // makes it return at once, so a newly queued operation does not wait.
      curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    for (auto& transfer : running) {
      curl_multi_remove_handle(multi, transfer->easy);
      transfer->operation->Resolve(HttpResponse::NetworkFailure("Request cancelled"));
    }
    running.clear();
    // Catches operations queued after the last swap. Start adds none once stopping is set, so the
    // queue stays empty afterwards.
    const std::lock_guard lock(mutex);
    for (auto& operation : waiting)
      operation->Resolve(HttpResponse::NetworkFailure("Request cancelled"));
    waiting.clear();
  }

  void Add(std::shared_ptr<HttpOperation> operation) {
    auto transfer = Prepare(std::move(operation));
    if (transfer->easy == nullptr || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
      transfer->operation->Resolve(HttpResponse::NetworkFailure("Could not start the transfer"));
      return;
    }
    running.push_back(std::move(transfer));
  }

  void Finish(CURL* easy, CURLcode result) {
    const auto found = std::find_if(running.begin(), running.end(), [easy](const auto& transfer) {
      return transfer->easy == easy;
    });
    if (found == running.end())
      return;
    // Taken out before the erase, which would otherwise destroy the transfer while it is still
    // needed.
    std::unique_ptr<Transfer> transfer = std::move(*found);
    running.erase(found);
    // Has to precede the cleanup in Transfer's destructor at the end of this method.
    curl_multi_remove_handle(multi, easy);
    transfer->operation->Resolve(Complete(*transfer, result));
  }
};

// The thread starts last, because Run uses multi at once. It holds a plain pointer to the worker,
// which stays valid because the destructor joins first.
CurlTransport::CurlTransport() : worker_(std::make_unique<Worker>()) {
  EnsureCurlGlobalInit();
  worker_->multi = curl_multi_init();
  worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

CurlTransport::~CurlTransport() {
  {
    const std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  // Cuts the worker's poll short so the join need not wait out the time limit. The multi handle is
  // cleaned up only after the join, as Run uses it to the end.
  curl_multi_wakeup(worker_->multi);
  worker_->thread.join();
  curl_multi_cleanup(worker_->multi);
}

void CurlTransport::Start(std::shared_ptr<HttpOperation> operation) {
  {
    const std::lock_guard lock(worker_->mutex);
    // Checked under the same lock that sets the flag, so an operation is either queued where Run
    // will find it or left for the refusal below.
    if (!worker_->stopping) {
      worker_->waiting.push_back(std::move(operation));
      operation = nullptr;
    }
  }
  // Still set only if it was not queued; it is then resolved on the caller's thread, with the lock
  // released.
  if (operation) {
    operation->Resolve(HttpResponse::NetworkFailure("Request cancelled"));
    return;
  }
  // curl_multi_wakeup may be called from another thread while the worker polls.
  curl_multi_wakeup(worker_->multi);
}

}  // namespace engine
