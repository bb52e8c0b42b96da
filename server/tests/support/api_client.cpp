/*
 * Sends requests over verified TLS and returns each answer as a Reply, with its body parsed as
 * JSON where that works. get() and post() encode their fields and go through raw(), which adds the
 * optional headers. An HTTP error status comes back as an ordinary reply; an exchange that yields
 * no response throws.
 */
#include "api_client.h"

#include <httplib.h>

#include <csignal>
#include <stdexcept>

namespace ledgora::test {

std::string formEncode(const Fields& fields) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [key, value] : fields) {
        // Empty only before the first field, since even an empty key and value write "=".
        if (!out.empty())
            out += '&';
        for (const std::string* part : {&key, &value}) {
            for (const char c : *part) {
                // Bytes above 0x7F would be negative in a signed char, which isalnum() and the
                // index into hex cannot take. The UTF-8 bytes C3 A9 become "%C3%A9".
                const auto byte = static_cast<unsigned char>(c);
                if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '*') {
                    out += c;
                } else if (c == ' ') {
                    out += '+';
                } else {
                    out += '%';
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                }
            }
            // Compares addresses, not text, so the pair "a", "a" still gives "a=a".
            if (part == &key)
                out += '=';
        }
    }
    return out;
}

ApiClient::ApiClient(const std::string& host, int port, const std::filesystem::path& caFile)
    : client_(std::make_unique<httplib::SSLClient>(host, port)) {
    std::signal(SIGPIPE, SIG_IGN); // a server killed on purpose must not end the test process
    client_->set_ca_cert_path(caFile.c_str());
    client_->enable_server_certificate_verification(true);
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true); // a body sent apart from its headers goes at once, not after an ack
    client_->set_url_encode(false); // targets are encoded by formEncode() already
    client_->set_read_timeout(60, 0);
}

// Defined here because the header only declares SSLClient, and unique_ptr needs the complete type
// to delete it.
ApiClient::~ApiClient() = default;

Reply ApiClient::raw(const std::string& method, const std::string& target, const std::string& body,
                     const std::string& contentType) {
    httplib::Request request;
    request.method = method;
    request.path = target;
    // For a GET, body and contentType are ignored.
    if (method != "GET") {
        request.body = body;
        request.set_header("Content-Type", contentType);
    }
    if (acceptCompression_)
        request.set_header("Accept-Encoding", "gzip, deflate");
    for (const auto& line : forwardedFor_)
        request.headers.emplace("X-Forwarded-For", line); // equal names keep the order they came in
    const auto result = client_->send(request);
    if (!result)
        throw std::runtime_error(method + " " + target + " failed: " + httplib::to_string(result.error()));
    Reply reply{result->status, result->get_header_value("Content-Type"),
                result->get_header_value("Content-Encoding"), result->body, nullptr};
    // With exceptions turned off, a body that does not parse, an empty one included, yields a
    // discarded value, which is turned into null below.
    reply.json = nlohmann::json::parse(reply.body, nullptr, false);
    if (reply.json.is_discarded())
        reply.json = nullptr;
    return reply;
}

Reply ApiClient::get(const std::string& path, const Fields& query) {
    return raw("GET", query.empty() ? path : path + "?" + formEncode(query));
}

Reply ApiClient::post(const std::string& path, const Fields& form) {
    return raw("POST", path, formEncode(form));
}

} // namespace ledgora::test
