#include "http_server.h"

#include "gzip.h"
#include "log.h"
#include "replies.h"
#include "storage/database.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <stdexcept>

namespace ledgora {

namespace {

void sendJson(httplib::Response& res, int status, std::string body) {
    res.status = status;
    res.set_content(std::move(body), std::string(jsonContentType).c_str());
}

bool isFormContentType(std::string type) {
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type.starts_with("application/x-www-form-urlencoded");
}

std::string_view queryOf(const std::string& target) {
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? std::string_view{} : std::string_view(target).substr(mark + 1);
}

void serve(const Route& route, ApiRequest request, httplib::Response& res) {
    try {
        ApiReply reply = route.handle(request);
        if (reply.sharedBody) {
            res.status = reply.status;
            res.set_header("Vary", "Accept-Encoding");
            if (reply.gzipped)
                res.set_header("Content-Encoding", "gzip");
            const std::size_t size = reply.sharedBody->size();
            res.set_content_provider(size, std::string(jsonContentType).c_str(),
                                     [body = std::move(reply.sharedBody)](
                                         std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         return sink.write(body->data() + offset, length);
                                     });
        } else {
            sendJson(res, reply.status, std::move(reply.body));
        }
    } catch (const storage::StorageError& error) {
        log(LogLevel::error, "storage failure: ", error.what());
        sendJson(res, 500,
                 route.storageFailureBody ? route.storageFailureBody() : replies::message("storage error"));
    }
}

} // namespace

HttpServer::HttpServer(RouteTable routes, HttpServerOptions options)
    : routes_(std::move(routes))
    , options_(std::move(options)) {
    server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    if (!server_->is_valid())
        throw std::runtime_error("cannot load the TLS certificate " + options_.certFile + " and key " +
                                 options_.keyFile);
    // Modern suites only; AES-128-GCM first, as it is as safe in practice and the fastest with AES-NI.
    SSL_CTX* tls = server_->ssl_context();
    SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
    SSL_CTX_set_ciphersuites(tls,
                             "TLS_AES_128_GCM_SHA256:TLS_CHACHA20_POLY1305_SHA256:TLS_AES_256_GCM_SHA384");
    SSL_CTX_set_cipher_list(tls, "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
                                 "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
                                 "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305");
    SSL_CTX_set_options(tls, SSL_OP_CIPHER_SERVER_PREFERENCE);

    const auto threads = static_cast<std::size_t>(std::max(1, options_.threads));
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(100'000);
    server_->set_payload_max_length(options_.maxBodyBytes);

    const auto lookup = [this](const httplib::Request& req, httplib::Response& res,
                               Method method) -> const Route* {
        const auto found = routes_.find(req.path);
        if (found == routes_.end()) {
            sendJson(res, 404, replies::message("not found"));
            return nullptr;
        }
        if (found->second.method != method) {
            res.set_header("Allow", found->second.method == Method::get ? "GET" : "POST");
            sendJson(res, 405, replies::message("method not allowed"));
            return nullptr;
        }
        return &found->second;
    };

    server_->Get(".*", [lookup](const httplib::Request& req, httplib::Response& res) {
        const Route* route = lookup(req, res, Method::get);
        if (!route)
            return;
        auto fields = decodeFormFields(queryOf(req.target));
        if (!fields) {
            sendJson(res, 400, replies::message("malformed query"));
            return;
        }
        serve(*route,
              ApiRequest{std::move(*fields), req.remote_addr,
                         acceptsGzip(req.get_header_value("Accept-Encoding"))},
              res);
    });

    server_->Post(".*", [lookup, this](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
        const Route* route = lookup(req, res, Method::post);
        const bool form = isFormContentType(req.get_header_value("Content-Type"));
        if (route && !form)
            sendJson(res, 415, replies::message("expected application/x-www-form-urlencoded"));
        if (!route || !form) {
            res.set_header("Connection", "close"); // the body is left unread
            return;
        }
        std::string body;
        bool tooLarge = false;
        const bool complete = reader([&](const char* data, std::size_t length) {
            if (body.size() + length > options_.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (!complete) {
            res.set_header("Connection", "close");
            if (tooLarge || res.status == 413)
                sendJson(res, 413, replies::message("request too large"));
            else
                sendJson(res, 400, replies::message("incomplete body"));
            return;
        }
        auto fields = decodeFormFields(body);
        if (!fields) {
            sendJson(res, 400, replies::message("malformed form body"));
            return;
        }
        serve(*route,
              ApiRequest{std::move(*fields), req.remote_addr,
                         acceptsGzip(req.get_header_value("Accept-Encoding"))},
              res);
    });

    const auto otherMethod = [](const httplib::Request&, httplib::Response& res) {
        sendJson(res, 405, replies::message("method not allowed"));
    };
    server_->Put(".*", otherMethod);
    server_->Patch(".*", otherMethod);
    server_->Delete(".*", otherMethod);
    server_->Options(".*", otherMethod);

    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty())
            sendJson(res, res.status, replies::message("bad request"));
    });
    server_->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            log(LogLevel::error, "request to ", req.path, " failed: ", what);
            sendJson(res, 500, replies::message("internal error"));
        });
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // Only the path: no query, no body, so no field value ever reaches the log.
        log(LogLevel::debug, req.remote_addr, " ", req.method, " ", req.path, " ", res.status);
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind() {
    int port = options_.port;
    if (port == 0) {
        port = server_->bind_to_any_port(options_.host);
        if (port < 0)
            throw std::runtime_error("cannot listen on " + options_.host);
    } else if (!server_->bind_to_port(options_.host, port)) {
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(port));
    }
    return port;
}

bool HttpServer::run() {
    return server_->listen_after_bind();
}

void HttpServer::stop() {
    server_->stop();
}

} // namespace ledgora
