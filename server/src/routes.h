#pragma once

#include "accounts.h"
#include "form_fields.h"
#include "ledger.h"
#include "parties.h"
#include "reply_cache.h"
#include "worker_pool.h"

#include <boost/asio/awaitable.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ledgora {

inline constexpr std::string_view jsonContentType = "application/json; charset=utf-8";

// Fixed addresses of the two home-screen animations (Lottie JSON).
inline constexpr std::string_view customersAnimationPath = "/anim/customers.json";
inline constexpr std::string_view suppliersAnimationPath = "/anim/suppliers.json";

enum class Method { get, post };

struct ApiRequest {
    FormFields fields;
    std::string clientAddress;
    bool acceptsGzip = false;
};

struct ApiReply {
    int status = 200;
    std::string body;
    std::shared_ptr<const std::string> sharedBody; // when set, sent instead of `body` without a copy
    bool gzipped = false;                          // sharedBody is gzip-encoded
};

// A field longer than its cap: the request is refused with 413 and no body.
class FieldTooLong : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Route {
    // Runs on an I/O thread; anything slow is awaited on a worker pool.
    using Handler = std::function<boost::asio::awaitable<ApiReply>(const ApiRequest&)>;
    using FailureBody = std::function<std::string()>;

    Route() = default;
    Route(Method method, Handler handle, FailureBody storageFailureBody = {})
        : method(method)
        , handle(std::move(handle))
        , storageFailureBody(std::move(storageFailureBody)) {}

    Method method = Method::get;
    Handler handle;
    // The body sent when storage fails or the server is too busy, in the route's own shape so that
    // the client reads a refusal.
    FailureBody storageFailureBody;
};

struct Services {
    Accounts& accounts;
    Parties& parties;
    Ledger& ledger;
    ReplyCache& cache;    // ledger and list replies
    WorkerPool& database; // every short database statement runs here
    WorkerPool& builders; // large replies are made here (with database connections of their own)
    int newestRelease;
    // The revision check of a kept reply runs on the I/O thread (storage::Database::readsInPlace)
    // rather than on the database workers.
    bool revisionsInPlace = false;
};

using RouteTable = std::unordered_map<std::string, Route>;

RouteTable buildRoutes(Services services);

} // namespace ledgora
