#include "serve/desk_server.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <random>

#include "cogo/adjustment.h"
#include "plat/paper.h"
#include "serve/downloads.h"
#include "serve/page_assets.h"
#include "tract/notation.h"

namespace q2::serve {
namespace {

using nlohmann::json;
using Handled = httplib::Server::HandlerResponse;

constexpr std::size_t kMostWaiting = 64;  // readings, or plats, queued for a thread
constexpr const char* kJson = "application/json; charset=utf-8";  // never compressed

void Refuse(httplib::Response& response, int status, const std::string& why) {
  response.status = status;
  response.set_content(json{{"error", why}}.dump() + "\n", kJson);
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// The token of an "Authorization: Bearer TOKEN" header, the scheme's name in any case (as
// HTTP has it); empty for any other header.
std::string BearerToken(const std::string& header) {
  constexpr std::string_view kScheme = "bearer ";
  if (header.size() < kScheme.size()) return "";
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(header[i])) != kScheme[i]) return "";
  return header.substr(kScheme.size());
}

// The value of cookie `name` in a Cookie header; empty when it has none.
std::string CookieValue(const std::string& header, const std::string& name) {
  std::size_t at = 0;
  while (at < header.size()) {
    while (at < header.size() && (header[at] == ' ' || header[at] == ';')) ++at;
    std::size_t end = header.find(';', at);
    if (end == std::string::npos) end = header.size();
    std::string pair = header.substr(at, end - at);
    if (pair.compare(0, name.size() + 1, name + "=") == 0) return pair.substr(name.size() + 1);
    at = end;
  }
  return "";
}

bool IsIpv4(std::string_view text) {
  int parts = 0;
  while (true) {
    std::size_t digits = 0;
    int value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 3)
      value = value * 10 + (text[digits++] - '0');
    if (digits == 0 || value > 255) return false;
    ++parts;
    text.remove_prefix(digits);
    if (text.empty()) return parts == 4;
    if (text.front() != '.') return false;
    text.remove_prefix(1);
  }
}

bool IsBracketedIpv6(std::string_view text) {
  if (text.size() < 4 || text.front() != '[' || text.back() != ']') return false;
  for (char c : text.substr(1, text.size() - 2))
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
  return true;
}

bool IsLoopback(const std::string& name) {
  return name == "127.0.0.1" || name == "localhost" || name == "[::1]" || name == "::1";
}

json FormatsJson() {
  json downloads = json::array(), units = json::array(), methods = json::array(),
       papers = json::array();
  for (const DownloadRow& row : Downloads())
    downloads.push_back({{"key", row.key}, {"label", row.label}, {"tool", row.tool}});
  for (const tract::LengthUnit& unit : tract::LengthUnits())
    units.push_back({{"key", unit.key}, {"name", unit.name}});
  for (const cogo::MethodRow& row : cogo::Methods())
    methods.push_back({{"key", row.key}, {"name", row.name}});
  for (const plat::Paper& paper : plat::Papers()) papers.push_back(paper.key);
  return {{"downloads", downloads},
          {"units", units},
          {"angles", json::array({"quadrant", "azimuth", "dms", "decimal"})},
          {"methods", methods},
          {"papers", papers}};
}

// The body of a POST, whatever its Content-Type says: read here, since the HTTP library takes
// a form's body (curl's -d without -H) apart as fields and refuses one over 8 KB. False when
// it could not be read whole, the refusal set (413 over kLargestBody).
bool WholeBody(const httplib::ContentReader& reader, httplib::Response& response,
               std::string& body) {
  if (reader([&body](const char* data, std::size_t length) {
        body.append(data, length);
        return true;
      }))
    return true;
  if (response.status < 400) response.status = 400;
  return false;
}

// The description and options of a request's JSON body; false with the answer given.
bool ReadBody(const std::string& text, httplib::Response& response, json& body,
              DeskOptions& options) {
  body = json::parse(text, nullptr, false);
  if (body.is_discarded() || !body.is_object() || !body.contains("description") ||
      !body["description"].is_string()) {
    Refuse(response, 400, "the body must be a JSON object with a \"description\" string");
    return false;
  }
  std::string error;
  if (!ReadDeskOptions(body.value("options", json(nullptr)), options, error)) {
    Refuse(response, 400, error);
    return false;
  }
  return true;
}

}  // namespace

DeskServer::DeskServer(const DeskSettings& settings, std::string token)
    : settings_(settings),
      token_(std::move(token)),
      // As many threads for the readings as requests are served at once: a reading the
      // server has taken never waits behind another for a processor the system would share
      // (16 readings on 15 processors each take a little longer, rather than one twice as
      // long); slow readings past their time are replaced.
      work_(settings.timeLimit, settings.threads, kMostWaiting),
      platWork_(std::make_shared<BoundedWork>(std::min(settings.platLimit, settings.timeLimit),
                                              settings.threads, kMostWaiting)) {
  int threads = settings_.threads;
  server_.new_task_queue = [threads] {
    return new httplib::ThreadPool(static_cast<size_t>(threads));
  };
  server_.set_payload_max_length(kLargestBody);
  server_.set_keep_alive_timeout(2);
  // A browser or a script keeps its few connections for many requests; sending each answer
  // at once, with no wait for the acknowledgement of the one before (Nagle's rule), saves the
  // tens of milliseconds that wait can take.
  server_.set_keep_alive_max_count(10000);
  server_.set_tcp_nodelay(true);
  server_.set_default_headers({
      {"Cache-Control", "no-store"},
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "DENY"},
      {"Referrer-Policy", "no-referrer"},
      {"Content-Security-Policy",
       "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
       "frame-ancestors 'none'; form-action 'none'; base-uri 'none'"},
  });
  tools_.declinations->ReadPlaces();
  Routes();
}

bool DeskServer::Bind(std::string& error) {
  if (settings_.port == 0) {
    port_ = server_.bind_to_any_port(settings_.listen);
  } else if (server_.bind_to_port(settings_.listen, settings_.port)) {
    port_ = settings_.port;
  } else {
    port_ = -1;
  }
  if (port_ > 0) return true;
  error = "cannot listen on " + settings_.listen + " port " + std::to_string(settings_.port) +
          " (in use, or not an address of this machine)";
  return false;
}

bool DeskServer::Run() {
  return server_.listen_after_bind();
}

bool DeskServer::HostAllowed(const std::string& host) const {
  std::size_t colon = host.rfind(':');
  if (colon == std::string::npos || host.substr(colon + 1) != std::to_string(port_)) return false;
  std::string name = host.substr(0, colon);
  if (IsLoopback(name)) return true;
  return !IsLoopback(settings_.listen) && (IsIpv4(name) || IsBracketedIpv6(name));
}

Handled DeskServer::Guard(const httplib::Request& request, httplib::Response& response) const {
  std::string host = request.get_header_value("Host");
  if (!HostAllowed(host)) {
    Refuse(response, 421, "this server answers only to its own address, not to \"" + host + "\"");
    return Handled::Handled;
  }
  if (request.has_header("Origin") && request.get_header_value("Origin") != "http://" + host) {
    Refuse(response, 403, "no page of another origin may use this server");
    return Handled::Handled;
  }
  if (request.method != "GET" && request.method != "POST") {
    Refuse(response, 405, "only GET and POST are answered");
    return Handled::Handled;
  }
  if (request.has_header("Transfer-Encoding")) {
    // The length of a body is checked before it is read, so it must be told beforehand.
    Refuse(response, 411, "a body must come with its Content-Length (at most 2 MB)");
    response.set_header("Connection", "close");  // the body that follows is never read
    return Handled::Handled;
  }
  if (request.is_multipart_form_data()) {
    Refuse(response, 415, "a body must be JSON, not a form of parts");
    response.set_header("Connection", "close");
    return Handled::Handled;
  }
  std::string given = request.get_param_value("token");
  std::string authorization = request.get_header_value("Authorization");
  if (given.empty()) given = BearerToken(authorization);
  if (given.empty())
    given = CookieValue(request.get_header_value("Cookie"), "quorbel2desk" + std::to_string(port_));
  if (!SameText(given, token_)) {
    Refuse(response, 401,
           "the access token is missing or wrong: open the address quorbel2 serve printed");
    return Handled::Handled;
  }
  return Handled::Unhandled;
}

void DeskServer::ServePage(const httplib::Request& request, httplib::Response& response) const {
  if (request.path == "/" && request.has_param("token")) {
    // The token becomes a cookie of this port, and leaves the address bar and the history.
    response.set_header("Set-Cookie", "quorbel2desk" + std::to_string(port_) + "=" + token_ +
                                          "; Path=/; HttpOnly; SameSite=Strict");
    response.set_redirect("/", 303);
    return;
  }
  for (const PageAsset& asset : PageAssets())
    if (asset.path == request.path) {
      response.set_content(std::string(asset.bytes), std::string(asset.type));
      return;
    }
  Refuse(response, 404, "no such page");
}

void DeskServer::Read(const std::string& request, httplib::Response& response) {
  json body;
  DeskOptions options;
  if (!ReadBody(request, response, body, options)) return;
  auto text = std::make_shared<std::string>(body["description"].get<std::string>());
  // "plat": false asks for the reading alone, which is quicker than its plat.
  std::shared_ptr<BoundedWork> platWork =
      body.contains("plat") && body["plat"] == false ? nullptr : platWork_;
  std::string answer;
  auto refused = std::make_shared<std::string>();  // why an option is refused
  BoundedWork::Outcome outcome = work_.Run(
      [text, options, tools = tools_, platWork, refused] {
        std::optional<std::string> made =
            DeskAnswer(*text, options, tools, platWork.get(), *refused);
        return made ? std::move(*made) : std::string();
      },
      answer);
  if (outcome == BoundedWork::Outcome::kBusy) {
    response.set_header("Retry-After", "1");
    return Refuse(response, 503, "the desk is busy with other readings; try again in a moment");
  }
  if (outcome == BoundedWork::Outcome::kOverdue)
    return Refuse(response, 503,
                  "reading this description took longer than " + json(work_.seconds()).dump() +
                      " s and was stopped");
  if (!refused->empty()) return Refuse(response, 400, *refused);
  answer += '\n';
  response.set_content(std::move(answer), kJson);
}

void DeskServer::File(const std::string& request, httplib::Response& response) const {
  json body;
  DeskOptions options;
  if (!ReadBody(request, response, body, options)) return;
  const DownloadRow* row = body.contains("format") && body["format"].is_string()
                               ? DownloadNamed(body["format"].get<std::string>())
                               : nullptr;
  if (!row) return Refuse(response, 400, "\"format\" must name a download of GET /api/formats");
  DownloadFile file =
      MakeDownload(*row, body["description"].get<std::string>(), options, settings_.timeLimit);
  if (!file.made) return Refuse(response, file.status, file.error);
  response.set_header("Content-Disposition", AttachmentHeader(file.name));
  response.set_content(std::move(file.bytes), row->mime);
}

void DeskServer::Routes() {
  server_.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        return Guard(request, response);
      });
  server_.Get("/api/formats", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(FormatsJson().dump() + "\n", kJson);
  });
  server_.Post("/api/read", [this](const httplib::Request&, httplib::Response& response,
                                   const httplib::ContentReader& reader) {
    std::string body;
    if (WholeBody(reader, response, body)) Read(body, response);
  });
  server_.Post("/api/file", [this](const httplib::Request&, httplib::Response& response,
                                   const httplib::ContentReader& reader) {
    std::string body;
    if (WholeBody(reader, response, body)) File(body, response);
  });
  server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    ServePage(request, response);
  });
  server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.status == 413 && response.body.empty())
      Refuse(response, 413, "a body must be at most 2 MB");
    if (response.body.empty())
      response.set_content(
          json{{"error", "refused (" + std::to_string(response.status) + ")"}}.dump() + "\n",
          kJson);
  });
  server_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Refuse(response, 500, "the request could not be answered");
      });
}

std::string NewAccessToken() {
  std::random_device random;
  std::string token;
  for (int i = 0; i < 32; ++i) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", random() & 0xFF);
    token += digits;
  }
  return token;
}

}  // namespace q2::serve
