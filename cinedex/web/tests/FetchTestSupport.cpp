/*
 * Implements the helpers the fetch tests share: a scratch folder that removes itself, plain file
 * reading and writing, and the canned HTTP answers a TestHttpServer gives per path. Most answers
 * are fixed byte strings that Reply sends whole. Chunked builds the chunked bodies. Generated
 * streams the long bodies from PatternByte, so a test can check every byte by its position.
 * InstallCannedAnswers has to run on a server before a test asks it for any of these paths.
 */
#include "FetchTestSupport.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

ScratchDir::ScratchDir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters in place,
  // which is why the pattern is a writable std::string.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/web-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dir_, ignored);
}

std::vector<std::string> ScratchDir::Names() const {
  std::vector<std::string> names;
  // A folder that cannot be opened yields an empty list.
  if (DIR* d = ::opendir(dir_.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  // readdir returns entries in no set order, so sorting lets tests compare against a fixed vector.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened reads as an empty string.
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
}

// access follows symbolic links, so a link whose target is missing counts as absent.
bool FileExists(const std::string& name) { return ::access(name.c_str(), F_OK) == 0; }

namespace {

TestHttpServer::Handler Reply(std::string response) {
  // The response is captured by value, so every request for the path gets the same bytes.
  return [response](TestHttpServer&, int socket, const std::string&) { TestHttpServer::SendAll(socket, response); };
}

std::string Chunked(const std::string& body) {
  std::string out;
  // Splits the body into chunks of at most 7 bytes with hexadecimal sizes. The 24-byte kPage gives
  // chunks of 7, 7, 7 and 3, then the zero chunk and a trailer line that belongs neither to the
  // body nor to the response head.
  for (size_t i = 0; i < body.size(); i += 7) {
    const std::string piece = body.substr(i, 7);
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    out += size + piece + "\r\n";
  }
  return out + "0\r\nX-Trailer: after the body\r\n\r\n";
}

// Streams size pattern bytes, pausing between blocks when asked to; stops
// when the client hangs up.
TestHttpServer::Handler Generated(std::int64_t size, std::chrono::milliseconds pause) {
  return [size, pause](TestHttpServer& server, int socket, const std::string&) {
    if (!TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n")) return;
    std::string block;
    // sent advances by the size actually sent, so trimming a block never skips pattern bytes.
    // Stopping lets a shutting-down server end the loop.
    for (std::int64_t sent = 0; sent < size && !server.Stopping(); sent += static_cast<std::int64_t>(block.size())) {
      block.clear();
      for (std::int64_t i = sent; i < std::min<std::int64_t>(size, sent + 65536); ++i) block += PatternByte(i);
      if (pause.count() > 0) {
        // With a pause each block is cut to 4096 bytes. /slow sends 1 MiB as 256 blocks 10 ms
        // apart, about 2.6 seconds in all, so a cancel lands long before the end.
        block.resize(std::min<size_t>(block.size(), 4096));
        std::this_thread::sleep_for(pause);
      }
      if (!TestHttpServer::SendAll(socket, block)) return;
    }
  };
}

}  // namespace

void InstallCannedAnswers(TestHttpServer& server) {
  const std::string length = std::to_string(kPage.size());
  server.On("/page", Reply("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + length + "\r\n\r\n" + kPage));
  server.On("/nolength", Reply("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + kPage));
  server.On("/chunked", Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(kPage)));
  server.On("/empty", Reply("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"));
  server.On("/moved", Reply("HTTP/1.1 302 Found\r\nLocation: /page\r\nContent-Length: 5\r\n\r\nmoved"));
  server.On("/missing", Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!"));
  // Promises 10000 bytes but sends 3000, so the body is cut short.
  server.On("/cut", Reply("HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + std::string(3000, 'c')));
  server.On("/garbage", Reply("NONSENSE\r\n\r\n"));
  // Status lines: what HTTP clients accept, and one that is no status line at all.
  server.On("/lowercase", Reply("http/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n" + kPage));
  server.On("/twospaces", Reply("HTTP/1.1  200 OK\r\nContent-Length: " + length + "\r\n\r\n" + kPage));
  server.On("/badstatus", Reply("HTTP/1.1 2x0 OK\r\nContent-Length: " + length + "\r\n\r\n" + kPage));
  // Redirects that cannot be followed.
  server.On("/loop", Reply("HTTP/1.1 302 Found\r\nLocation: /loop\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"));
  server.On("/tofile", Reply("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"));
  server.On("/toftp", Reply("HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"));
  // Broken heads and bodies.
  server.On("/hugeheader", Reply("HTTP/1.1 200 OK\r\nX-Big: " + std::string(1 << 20, 'h') +
                                 "\r\nContent-Length: " + length + "\r\n\r\n" + kPage));
  // Two Content-Length lines that disagree; /samelength repeats the same value instead.
  server.On("/twolengths", Reply("HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\nContent-Length: " +
                                 std::to_string(kPage.size() + 10) + "\r\n\r\n" + kPage));
  server.On("/samelength", Reply("HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\nContent-Length: " + length +
                                 "\r\n\r\n" + kPage));
  server.On("/badlength", Reply("HTTP/1.1 200 OK\r\nContent-Length: 2x\r\n\r\n" + kPage));
  server.On("/hugelength", Reply("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n" + kPage));
  // zz is not a hexadecimal chunk size, so the body breaks right after hello.
  server.On("/badchunk", Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nzz\r\nxx\r\n0\r\n\r\n"));
  server.On("/stall", [](TestHttpServer& s, int socket, const std::string&) {
    // Sends part of the announced body and then keeps the connection open without writing, so only
    // the client's low-speed limit ends the fetch.
    if (TestHttpServer::SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + std::string(3000, 's'))) {
      s.WaitForHangUp(socket);
    }
  });
  // Never answers; the connection stays open until the client hangs up.
  server.On("/silent", [](TestHttpServer& s, int socket, const std::string&) { s.WaitForHangUp(socket); });
  server.On("/slow", Generated(1 << 20, std::chrono::milliseconds(10)));
  // kBlocksSize is 20603 bytes, below 65536, so this body goes out in a single send.
  server.On("/blocks", Generated(kBlocksSize, std::chrono::milliseconds(0)));
  server.On("/huge", Generated(std::int64_t(48) << 20, std::chrono::milliseconds(0)));
}
