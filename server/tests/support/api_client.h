#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class SSLClient;
}

namespace ledgora::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Form encoding as the client writes it: UTF-8, blanks as "+", everything but A-Z a-z 0-9 - . _ * escaped.
std::string formEncode(const Fields& fields);

struct Reply {
    int status = 0;
    std::string contentType;
    std::string contentEncoding;
    std::string body;    // decoded when the reply came gzip-encoded
    nlohmann::json json; // null when the body is not JSON
};

// An HTTPS client that verifies the server's certificate against the given CA and host name.
class ApiClient {
public:
    ApiClient(const std::string& host, int port, const std::filesystem::path& caFile);
    ~ApiClient();

    Reply get(const std::string& path, const Fields& query = {});
    Reply post(const std::string& path, const Fields& form);
    // A request with a method, raw body and content type of the caller's choosing.
    Reply raw(const std::string& method, const std::string& target, const std::string& body = {},
              const std::string& contentType = "application/x-www-form-urlencoded; charset=utf-8");

    // Sends "Accept-Encoding: gzip, deflate" as the Qt client does.
    void acceptCompression(bool on) { acceptCompression_ = on; }
    // Sends "X-Forwarded-For: ADDRESS", as a proxy in front of the server would.
    void forwardedFor(std::string address) { forwardedFor_ = {std::move(address)}; }
    // One X-Forwarded-For line each, in this order (a client's own line, then the one its proxy adds).
    void forwardedForLines(std::vector<std::string> lines) { forwardedFor_ = std::move(lines); }

private:
    std::unique_ptr<httplib::SSLClient> client_;
    bool acceptCompression_ = false;
    std::vector<std::string> forwardedFor_;
};

} // namespace ledgora::test
