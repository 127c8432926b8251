// The deed desk's web server: the page and its JSON interface on one address, for the user's
// own browser alone.
//
// Safety, request by request, before anything else is done:
//   - the Host header must name the loopback address (127.0.0.1, localhost or [::1]) with the
//     port, or, when listening on another address, an address written as numbers: a name
//     that some DNS server points at this machine (DNS rebinding) is refused (421);
//   - an Origin header, when sent, must be this server's own (no page of another site may
//     drive it; no CORS header is ever sent) (403);
//   - the access token must come as the `token` query parameter, an "Authorization: Bearer"
//     header, or the cookie the page is given with it (401);
//   - a body over 2 MB is refused (413), whatever its Content-Type; a form of parts (415);
//   - no request names a file: the page's files are built into the program, and the
//     interface takes texts only.
// Answers are sent as they are: the HTTP library compresses a body whose type is exactly
// application/json, application/javascript, image/svg+xml or any text/ type when the browser
// accepts brotli, at brotli's slowest setting (a second for the answer with a plat, as long
// for the page's script), which between two programs on one machine gains nothing; so the
// large answers, the script and the downloads name their type with its charset, which the
// library leaves alone. (The page and its styles are a few hundred bytes.)
// Each request is served by a thread of a pool, and its reading and plat are done by the
// bounded pools of bounded_work.h; a reading that runs past the time limit is answered with a
// message (503), as is one that finds the queue full (with Retry-After), and a tool that runs
// past it is killed.
#pragma once
#include <httplib.h>

#include <memory>
#include <string>

#include "serve/bounded_work.h"
#include "serve/desk_module.h"
#include "serve/reading.h"

namespace q2::serve {

inline constexpr std::size_t kLargestBody = 2 * 1024 * 1024;

class DeskServer {
 public:
  DeskServer(const DeskSettings& settings, std::string token);

  // Binds the address and port. False with a one-line reason in `error`.
  bool Bind(std::string& error);
  int port() const { return port_; }

  // Serves until Stop() (from another thread); false when the server could not run.
  bool Run();
  void Stop() { server_.stop(); }

 private:
  void Routes();
  bool HostAllowed(const std::string& host) const;
  httplib::Server::HandlerResponse Guard(const httplib::Request& request,
                                         httplib::Response& response) const;
  void ServePage(const httplib::Request& request, httplib::Response& response) const;
  // The answers of POST /api/read and /api/file to a body's text.
  void Read(const std::string& request, httplib::Response& response);
  void File(const std::string& request, httplib::Response& response) const;

  DeskSettings settings_;
  std::string token_;
  int port_ = 0;
  httplib::Server server_;
  ReadingTools tools_;
  BoundedWork work_;
  std::shared_ptr<BoundedWork> platWork_;
};

// A new access token: 32 random bytes as 64 hexadecimal digits.
std::string NewAccessToken();

}  // namespace q2::serve
