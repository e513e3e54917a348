// Requests to web servers: the one door. A program puts another Web in its place to refuse or withhold them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/fault.h"

namespace os {

struct WebHeader {
  std::string name, value;  // an empty value is sent as such
};

// Texts are bytes as they are sent.
struct WebRequest {
  std::string url;  // http or https; any other scheme is refused
  std::vector<WebHeader> headers;
  std::optional<std::string> body;         // with one the request is a POST, else a GET
  std::optional<std::string> credentials;  // "user:password"
  bool verifyCertificates = false;         // the server's certificate and name
  int connectSeconds = 10;
  int wholeSeconds = 120;
  std::size_t mostKept = std::size_t{16} << 20;  // bytes of the answer; the rest is read and dropped
};

class Web {
 public:
  virtual ~Web() = default;
  // The body of the answer, whatever its status. With a fault, one line, it is what came of it on the way.
  virtual text::Result<std::string> send(const WebRequest& request) = 0;
};
std::unique_ptr<Web> machineWeb();

// Sends nothing: every request fails with that fault, an empty one gives empty answers. Its address is kept, without
// user and password.
class WithheldWeb : public Web {
 public:
  explicit WithheldWeb(std::wstring fault) : fault_{std::move(fault)} {}
  text::Result<std::string> send(const WebRequest& request) override;
  // "GET http://host/path", "POST ...", in order.
  [[nodiscard]] const std::vector<std::string>& asked() const { return asked_; }

 private:
  text::Fault fault_;
  std::vector<std::string> asked_;
};

// "http://host/" of "http://user:password@host/".
std::string withoutCredentials(const std::string& url);

// The one in force; the machine's own until replaced.
Web& web();
// Another one for as long as it lives.
class WebGuard {
 public:
  explicit WebGuard(std::shared_ptr<Web> other);
  ~WebGuard();
  WebGuard(const WebGuard&) = delete;
  WebGuard& operator=(const WebGuard&) = delete;

 private:
  std::shared_ptr<Web> saved_;
};

}  // namespace os
