// The deed desk's rules of safety, each shown by a request that must be refused, against the
// real executable.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/serve/desk_process.h"

namespace q2::serve {
namespace {

using nlohmann::json;

const std::string kLot =
    "Beginning at a stone; thence N 10 E 100 feet; thence S 80 E 100 feet; "
    "thence S 10 W 100 feet; thence N 80 W 100 feet to the beginning.";

std::string ReadBody(const std::string& description = kLot, const json& options = json::object()) {
  return json{{"description", description}, {"options", options}}.dump();
}

struct Refused {
  const char* what;
  const char* method;
  const char* path;    // "{token}" stands for the right token
  const char* host;    // "{host}" the server's own; empty: the client's default
  const char* header;  // "Name: value" added; empty for none
  int status;
};

constexpr Refused kRefused[] = {
    {"no token", "GET", "/", "{host}", "", 401},
    {"a wrong token", "GET", "/?token=0123", "{host}", "", 401},
    {"a wrong bearer token", "POST", "/api/read", "{host}", "Authorization: Bearer 0123", 401},
    {"a cookie of another token", "GET", "/page.js", "{host}", "Cookie: quorbel2desk=0", 401},
    {"a host name a DNS server could point here", "GET", "/?token={token}", "evil.example:{port}",
     "", 421},
    {"another port in the Host", "GET", "/?token={token}", "127.0.0.1:1", "", 421},
    {"no Host at all", "GET", "/?token={token}", "", "", 421},
    {"a page of another origin", "POST", "/api/read?token={token}", "{host}",
     "Origin: http://evil.example", 403},
    {"a cross-origin preflight", "OPTIONS", "/api/read?token={token}", "{host}",
     "Origin: http://evil.example", 403},
    {"a method other than GET and POST", "PUT", "/api/read?token={token}", "{host}", "", 405},
    {"a path out of the page", "GET", "/../../../../etc/passwd?token={token}", "{host}", "", 404},
    {"a file of the server's disk", "GET", "/etc/passwd?token={token}", "{host}", "", 404},
    {"a body of no length told beforehand", "POST", "/api/read?token={token}", "{host}",
     "Transfer-Encoding: chunked", 411},
};

std::string Fill(std::string text, const DeskProcess& desk) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{token}", desk.token()},
                            {"{host}", desk.host()},
                            {"{port}", std::to_string(desk.port())}}) {
    for (std::size_t at; (at = text.find(key)) != std::string::npos;)
      text.replace(at, key.size(), value);
  }
  return text;
}

// The head of the reply (up to its first 4 KB) to a request sent as raw bytes, so that the
// Host header is the test's own and the reply's headers are read as sent (the HTTP library's
// client decodes a %XX in a header's value).
std::string RawReply(int port, const std::string& request) {
  std::string reply;
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
          static_cast<ssize_t>(request.size())) {
    char part[4096];
    for (ssize_t got; reply.find("\r\n\r\n") == std::string::npos && reply.size() < 4096 &&
                      (got = ::recv(fd, part, sizeof part, 0)) > 0;)
      reply.append(part, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return reply;
}

// The status of a raw request's reply; 0 when there is none.
int RawStatus(int port, const std::string& request) {
  std::string reply = RawReply(port, request);
  return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0;
}

TEST(DeskSafety, EachRuleRefusesItsRequest) {
  DeskProcess desk;
  for (const Refused& row : kRefused) {
    std::string request = std::string(row.method) + " " + Fill(row.path, desk) + " HTTP/1.1\r\n";
    if (*row.host) request += "Host: " + Fill(row.host, desk) + "\r\n";
    if (*row.header) request += Fill(row.header, desk) + "\r\n";
    std::string body = std::string(row.method) == "POST" ? ReadBody() : "";
    bool chunked = std::string(row.header).find("chunked") != std::string::npos;
    request += "Content-Type: application/json\r\nConnection: close\r\n";
    if (chunked)
      request += "\r\n" + (std::stringstream() << std::hex << body.size()).str() + "\r\n" + body +
                 "\r\n0\r\n\r\n";
    else
      request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    EXPECT_EQ(RawStatus(desk.port(), request), row.status) << row.what;
  }
  // The same requests with what the rules ask are answered.
  httplib::Client client = desk.Client();
  auto page = client.Get("/?token=" + desk.token());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 303);
  std::string cookie = page->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  auto withCookie = client.Get("/", {{"Cookie", cookie.substr(0, cookie.find(';'))}});
  ASSERT_TRUE(withCookie);
  EXPECT_EQ(withCookie->status, 200);
  EXPECT_NE(withCookie->body.find("<title>"), std::string::npos);
  EXPECT_FALSE(withCookie->has_header("Access-Control-Allow-Origin"));
  auto bearer = client.Post("/api/read", {{"Authorization", "Bearer " + desk.token()}}, ReadBody(),
                            "application/json");
  ASSERT_TRUE(bearer);
  EXPECT_EQ(bearer->status, 200);
  // The scheme's name is read in any case, as HTTP has it.
  auto lower = client.Post("/api/read", {{"Authorization", "bearer " + desk.token()}}, ReadBody(),
                           "application/json");
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->status, 200);
  EXPECT_EQ(desk.End(), 0);
  EXPECT_NE(desk.printedAfter().find("has ended"), std::string::npos);
}

TEST(DeskSafety, BodiesOverTwoMegabytesAreRefused) {
  DeskProcess desk;
  httplib::Client client = desk.Client();
  std::string path = "/api/read?token=" + desk.token();
  std::string large = ReadBody(std::string(2 * 1024 * 1024, 'x'));
  auto refused = client.Post(path, large, "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
  EXPECT_NE(refused->body.find("at most 2 MB"), std::string::npos) << refused->body;
  auto small = client.Post(path, ReadBody(), "application/json");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200);
  // Under 2 MB a body is read whatever type it names: curl's -d calls it a form.
  std::string remark(100'000, 'x');
  for (const char* type : {"application/json", "application/x-www-form-urlencoded", "text/plain"}) {
    auto long_remark = client.Post(path, ReadBody(kLot + " " + remark), type);
    ASSERT_TRUE(long_remark);
    EXPECT_EQ(long_remark->status, 200) << type << ": " << long_remark->body;
  }
  auto parts = client.Post(path, ReadBody(), "multipart/form-data; boundary=x");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->status, 415);
}

TEST(DeskSafety, NoRequestNamesAFile) {
  DeskProcess desk;
  httplib::Client client = desk.Client();
  std::string path = "/api/read?token=" + desk.token();
  auto unknown = client.Post(path, ReadBody(kLot, {{"file", "/etc/passwd"}}), "application/json");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 400);
  auto named =
      client.Post(path, ReadBody(kLot, {{"name", "../../../etc/passwd"}}), "application/json");
  ASSERT_TRUE(named);
  ASSERT_EQ(named->status, 200);
  EXPECT_EQ(json::parse(named->body)["file"], "passwd");
  json file = {
      {"description", kLot}, {"options", {{"name", "/tmp/../../etc/x.txt"}}}, {"format", "svg"}};
  auto download = client.Post("/api/file?token=" + desk.token(), file.dump(), "application/json");
  ASSERT_TRUE(download);
  ASSERT_EQ(download->status, 200);
  EXPECT_EQ(download->get_header_value("Content-Disposition"), "attachment; filename=\"x.svg\"");
}

TEST(DeskSafety, ADownloadKeepsTheLettersOfItsName) {
  DeskProcess desk;
  struct Row {
    const char* name;
    const char* disposition;
  } rows[] = {
      {"Grundstück Müller.txt",
       "attachment; filename=\"Grundst_ck M_ller.svg\"; "
       "filename*=UTF-8''Grundst%C3%BCck%20M%C3%BCller.svg"},
      {"Ήπειρος.txt",
       "attachment; filename=\"_______.svg\"; "
       "filename*=UTF-8''%CE%89%CF%80%CE%B5%CE%B9%CF%81%CE%BF%CF%82.svg"},
      // A mark of direction, a quote and a symbol are never kept.
      {"a\u202E\"\u00E9\u20AC.txt",
       "attachment; filename=\"a____.svg\"; filename*=UTF-8''a__%C3%A9_.svg"},
  };
  for (const Row& row : rows) {
    std::string body =
        json{{"description", kLot}, {"options", {{"name", row.name}}}, {"format", "svg"}}.dump();
    std::string reply = RawReply(
        desk.port(), "POST /api/file?token=" + desk.token() + " HTTP/1.1\r\nHost: " + desk.host() +
                         "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\n\r\n" + body);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << row.name << ": " << reply;
    std::size_t at = reply.find("\r\nContent-Disposition: ");
    ASSERT_NE(at, std::string::npos) << row.name << ": " << reply;
    at += 23;
    EXPECT_EQ(reply.substr(at, reply.find("\r\n", at) - at), row.disposition) << row.name;
  }
}

TEST(DeskSafety, SlowReadingsLeaveTheQuickOnesAnswered) {
  DeskProcess desk({"--time-limit", "0.1"});
  std::string many;
  // 40,000 calls take about a second to read and close even on a quick, idle machine, so the
  // tenth of a second always stops them.
  for (int i = 0; i < 20000; ++i) many += "thence N 10 E 100 feet; thence S 10 W 100.5 feet; ";
  // More slow readings at once than the desk once let run past their time before it refused
  // every reading: each is stopped (or, where all the threads are tied up, told the desk is
  // busy), and a quick reading that comes while they still run is read: answered, or on a
  // machine so loaded (or so instrumented) that its four calls take the tenth of a second,
  // stopped as any reading is; never refused for the slow ones.
  std::vector<std::thread> slow;
  std::vector<std::string> answers(6);
  for (std::string& answer : answers)
    slow.emplace_back([&desk, &many, &answer] {
      httplib::Client client = desk.Client();
      auto got = client.Post("/api/read?token=" + desk.token(), ReadBody("Beginning " + many),
                             "application/json");
      answer = got ? std::to_string(got->status) + " " + got->body : "no answer";
    });
  for (std::thread& thread : slow) thread.join();
  for (const std::string& answer : answers)
    EXPECT_TRUE(answer.rfind("503 ", 0) == 0 &&
                (answer.find("and was stopped") != std::string::npos ||
                 answer.find("busy") != std::string::npos))
        << answer.substr(0, 200);
  httplib::Client client = desk.Client();
  auto quick = client.Post("/api/read?token=" + desk.token(), ReadBody(), "application/json");
  ASSERT_TRUE(quick);
  EXPECT_TRUE(quick->status == 200 || quick->body.find("and was stopped") != std::string::npos)
      << quick->status << " " << quick->body;
}

TEST(DeskSafety, ASlowReadingIsStoppedAndBlocksNoOtherRequest) {
  DeskProcess desk({"--time-limit", "0.001"});
  httplib::Client client = desk.Client();
  std::string many;
  for (int i = 0; i < 400; ++i) many += "thence N 10 E 100 feet; thence S 10 W 100.5 feet; ";
  auto slow = client.Post("/api/read?token=" + desk.token(), ReadBody("Beginning " + many),
                          "application/json");
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->status, 503);
  EXPECT_NE(slow->body.find("and was stopped"), std::string::npos) << slow->body;
  // A connection that sends half a request holds one thread; the others go on answering.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(desk.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::string half = "GET / HTTP/1.1\r\nHost: " + desk.host() + "\r\n";
  ::send(fd, half.data(), half.size(), MSG_NOSIGNAL);
  auto formats = client.Get("/api/formats?token=" + desk.token());
  ASSERT_TRUE(formats);
  EXPECT_EQ(formats->status, 200);
  ::close(fd);
}

}  // namespace
}  // namespace q2::serve
