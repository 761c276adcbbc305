#include "editor/levelserver/LevelServer.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace levelserver {

namespace {

using Outcome = LevelStore::Outcome;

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

bool GoodName(const std::optional<std::string>& name) {
  return name && !name->empty() && name->size() <= LevelServer::kMaxNameBytes;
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
    for (const auto& [name, text] : *tiles) {
      reply["fR"]["t"][name] = text;
    }
    for (const auto& [name, text] : *segments) {
      reply["fR"]["s"][name] = text;
    }
    // A stored text that is not valid UTF-8 is written with replacement characters
    // rather than failing the whole download.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (function == "level/add") {
    const auto name = Field(fields, "n");
    const auto text = Field(fields, "d");
    if (!kind || !GoodName(name) || !text || text->size() > kMaxItemBytes) {
      return Reply("bad_input");
    }
    return Reply(OutcomeName(store_.Add(*kind, *name, *text)));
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
  if (!store_.IsOpen() || token_.empty()) {
    return false;
  }
  server_ = std::make_unique<httplib::Server>();
  // Percent-encoding can triple an item's text in the form.
  server_->set_payload_max_length(3 * kMaxItemBytes + 4096);
  // One call per connection: a held-open connection would keep Stop waiting for it.
  server_->set_keep_alive_max_count(1);
  server_->Post("/vlz/api", [this](const httplib::Request& request, httplib::Response& response) {
    // The token is read from the query alone, never from the form.
    httplib::Params query;
    const auto mark = request.target.find('?');
    if (mark != std::string::npos) {
      httplib::detail::parse_query_text(request.target.substr(mark + 1), query);
    }
    const auto token = Field(query, "token");
    int status = 200;
    const std::string body = Answer(token.value_or(""), request.body, status);
    response.status = status;
    response.set_content(body, "application/json");
  });
  port_ =
      port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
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
