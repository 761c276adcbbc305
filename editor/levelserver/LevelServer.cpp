#include "editor/levelserver/LevelServer.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>

namespace levelserver {

namespace {

using Outcome = LevelStore::Outcome;

// Percent-encoding can triple an item's text in the form.
constexpr std::size_t kMaxFormBytes = 3 * LevelServer::kMaxItemBytes + 4096;

std::string Reply(const char* outcome) {
  return nlohmann::json{{"fR", {{"m", outcome}}}}.dump();
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Success:
      return "success";
    case Outcome::NotFound:
      return "not_found";
    case Outcome::NameInUse:
      return "name_in_use";
    // A stale write is a failure to a client that knows no revisions; the answer says
    // why to one that does.
    case Outcome::Stale:
    default:
      return "failed";
  }
}

bool SameToken(const std::string& given, const std::string& expected) {
  return given.size() == expected.size() &&
         CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

// The one value of a field; a field given twice is as bad as a missing one.
std::optional<std::string> Field(const httplib::Params& fields, const std::string& key) {
  if (fields.count(key) != 1) {
    return std::nullopt;
  }
  return fields.find(key)->second;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), as the JSON
// writer of the download checks it.
bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// A name must come back as it was sent, or it no longer addresses its item: neither a
// NUL nor bytes that are not UTF-8 survive the way back through the download's JSON.
bool GoodName(const std::optional<std::string>& name) {
  return name && !name->empty() && name->size() <= LevelServer::kMaxNameBytes &&
         name->find('\0') == std::string::npos && IsUtf8(*name);
}

// The revision a writer's copy was made from: absent, or a decimal count.
std::optional<std::optional<std::int64_t>> BaseRevision(const httplib::Params& fields) {
  if (fields.count("r") == 0) {
    return std::optional<std::int64_t>();
  }
  const auto r = Field(fields, "r");
  if (!r || r->empty() || r->size() > 18 ||
      r->find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::optional<std::int64_t>(std::stoll(*r));
}

std::optional<bool> Kind(const httplib::Params& fields) {
  const auto t = Field(fields, "t");
  if (t == "1") {
    return true;
  }
  if (t == "0") {
    return false;
  }
  return std::nullopt;
}

std::string AddReply(Outcome outcome, std::int64_t revision) {
  nlohmann::json reply{{"fR", {{"m", OutcomeName(outcome)}}}};
  if (outcome == Outcome::Success || outcome == Outcome::Stale) {
    reply["fR"]["r"] = revision;
  }
  if (outcome == Outcome::Stale) {
    reply["fR"]["stale"] = true;
  }
  return reply.dump();
}

}  // namespace

LevelServer::LevelServer(std::string token, const std::string& databasePath)
    : token_(std::move(token)), store_(databasePath) {}

LevelServer::~LevelServer() {
  Stop();
}

std::string LevelServer::Answer(const std::string& token, const std::string& form, int& status) {
  status = 200;
  if (token_.empty() || !SameToken(token, token_)) {
    status = 403;
    return Reply("failed");
  }
  httplib::Params fields;
  httplib::detail::parse_query_text(form, fields);
  const auto function = Field(fields, "_f");
  const auto kind = Kind(fields);
  std::lock_guard lock(storeLock_);
  if (function == "level/loadAll") {
    const auto tiles = store_.All(true);
    const auto segments = store_.All(false);
    if (!tiles || !segments) {
      return Reply("failed");
    }
    nlohmann::ordered_json reply;
    reply["fR"]["m"] = "success";
    reply["fR"]["t"] = nlohmann::ordered_json::object();
    reply["fR"]["s"] = nlohmann::ordered_json::object();
    // The revisions beside the items, so a client that knows none reads what it always did.
    reply["fR"]["r"]["t"] = nlohmann::ordered_json::object();
    reply["fR"]["r"]["s"] = nlohmann::ordered_json::object();
    for (const auto& item : *tiles) {
      reply["fR"]["t"][item.name] = item.text;
      reply["fR"]["r"]["t"][item.name] = item.revision;
    }
    for (const auto& item : *segments) {
      reply["fR"]["s"][item.name] = item.text;
      reply["fR"]["r"]["s"][item.name] = item.revision;
    }
    // A stored text that is not valid UTF-8 is written with replacement characters
    // rather than failing the whole download.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (function == "level/add") {
    const auto name = Field(fields, "n");
    const auto text = Field(fields, "d");
    const auto base = BaseRevision(fields);
    if (!kind || !GoodName(name) || !text || text->size() > kMaxItemBytes || !base) {
      return Reply("bad_input");
    }
    std::int64_t revision = 0;
    const Outcome outcome = store_.Add(*kind, *name, *text, *base, revision);
    return AddReply(outcome, revision);
  }
  if (function == "level/rename") {
    const auto from = Field(fields, "o");
    const auto to = Field(fields, "n");
    if (!kind || !GoodName(from) || !GoodName(to)) {
      return Reply("bad_input");
    }
    return Reply(OutcomeName(store_.Rename(*kind, *from, *to)));
  }
  if (function == "level/delete") {
    const auto name = Field(fields, "n");
    if (!kind || !GoodName(name)) {
      return Reply("bad_input");
    }
    return Reply(OutcomeName(store_.Delete(*kind, *name)));
  }
  return Reply("bad_input");
}

bool LevelServer::Bind(const std::string& host, int port) {
  startError_.clear();
  if (!store_.IsOpen()) {
    startError_ = "the level store could not be opened";
    return false;
  }
  if (token_.empty()) {
    startError_ = "no token is set";
    return false;
  }
  server_ = std::make_unique<httplib::Server>();
  server_->set_payload_max_length(kMaxFormBytes);
  // One call per connection: a held-open connection would keep Stop waiting for it.
  server_->set_keep_alive_max_count(1);
  // The library would share a port with another server that holds it (SO_REUSEPORT) and
  // split the calls between two stores: a taken port is refused instead.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
  });
  // The body is read here rather than by the library, which refuses a form above 8 KiB
  // whatever the payload limit says.
  server_->Post("/vlz/api", [this](const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& reader) {
    std::string form;
    bool tooLarge = false;
    reader([&](const char* data, std::size_t length) {
      if (form.size() + length > kMaxFormBytes) {
        tooLarge = true;
        return false;
      }
      form.append(data, length);
      return true;
    });
    const auto delay = answerDelay_.load();
    if (delay.count() > 0) {
      std::this_thread::sleep_for(delay);
    }
    if (tooLarge) {
      response.status = 413;
      response.set_content(Reply("bad_input"), "application/json");
      return;
    }
    // The token is read from the query alone, never from the form.
    httplib::Params query;
    const auto mark = request.target.find('?');
    if (mark != std::string::npos) {
      httplib::detail::parse_query_text(request.target.substr(mark + 1), query);
    }
    const auto token = Field(query, "token");
    int status = 200;
    const std::string body = Answer(token.value_or(""), form, status);
    response.status = status;
    response.set_content(body, "application/json");
  });
  errno = 0;
  port_ =
      port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) {
    const int why = errno;
    startError_ = "cannot listen on " + host + ":" + std::to_string(port) + ": " +
                  (why == EADDRINUSE ? std::string("the port is already in use (is another level "
                                                   "server running?)")
                   : why != 0        ? std::string(std::strerror(why))
                                     : std::string("the address cannot be bound"));
  }
  return port_ > 0;
}

bool LevelServer::Start(const std::string& host, int port) {
  if (!Bind(host, port)) {
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop that comes before the loop runs would be lost and the join would wait for
  // ever: Start returns once the server listens.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return server_->is_running();
}

bool LevelServer::Run(const std::string& host, int port) {
  return Bind(host, port) && server_->listen_after_bind();
}

void LevelServer::Stop() {
  if (server_) {
    server_->stop();
  }
  if (thread_.joinable()) {
    thread_.join();
  }
}

}  // namespace levelserver
