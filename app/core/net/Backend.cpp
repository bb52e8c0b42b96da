/*
 * Sends form-encoded requests over https and yields their parsed JSON replies through coroutines.
 * The get, post and postOnce calls all end in send, which builds the address, starts a deadline,
 * awaits the reply and decodes its body, or throws a BackendError whose text starts with the
 * method and path. It also updates per-path counters in one shared map, which the counting
 * functions read.
 */
#include "Backend.h"

#include "BackendError.h"
#include "Clients.h"
#include "ReplyBody.h"
#include "Settings.h"
#include "core/ErrorLog.h"
#include "core/Preferences.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <map>
#include <memory>

namespace backend {
namespace {

std::chrono::milliseconds gTimeoutForTests{0};
// Per path: requests sent and requests ended (answered or failed); the difference is in flight.
struct Counts {
    int sent = 0;
    int ended = 0;
};

std::map<QString, Counts>& counts() {
    static std::map<QString, Counts> byPath;
    return byPath;
}

// Path and fields are taken by value so that the coroutine frame owns them across the await. The
// client is only borrowed and must outlive the request.
QCoro::Task<ReplyDocument> send(QNetworkAccessManager* client, QByteArray method, QString path,
                                Fields fields) {
    const bool isGet = method == "GET";
    QNetworkRequest request(isGet ? address(path, fields) : address(path));
    request.setSslConfiguration(tlsConfiguration());
    HeldReply reply;
    Counts& count = counts()[path]; // map nodes stay put, so the reference outlives the await
    ++count.sent;
    if (isGet) {
        reply.reset(client->get(request));
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        reply.reset(client->post(request, encodeFields(fields)));
    }
    // Lives in this frame, so it can never fire at a reply that is gone.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    deadline.start(transferTimeout());
    co_await reply.get();
    // A single-shot timer is already inactive when it emits timeout, so inactive here means the
    // deadline aborted the reply. This must be read before stop(), which makes the timer inactive
    // in every case.
    const bool timedOut = !deadline.isActive();
    deadline.stop();
    // Counted ahead of the throws below, so failed requests end too and the in-flight number can
    // return to 0.
    ++count.ended;

    const std::string what = method.toStdString() + " " + path.toStdString();
    if (timedOut)
        throw BackendError(BackendError::Kind::Transport,
                           what + ": no reply within " + std::to_string(transferTimeout().count()) + " ms");
    // Any HTTP status counts as a reply; only a request that got none has failed.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        throw BackendError(BackendError::Kind::Transport, what + ": " + reply->errorString().toStdString());
    // An absent header and an empty one differ: without a header the body is read as UTF-8, while
    // an empty header fails as an unparsable content type.
    std::optional<QByteArray> contentType;
    if (reply->hasRawHeader("Content-Type"))
        contentType = reply->rawHeader("Content-Type");
    const QByteArray body = reply->readAll();
    try {
        co_return decodeReplyBody(contentType, body);
    } catch (const BackendError& e) {
        // Keeps the kind and puts the request in front, as in "GET /a: reply body is not a JSON
        // object".
        throw BackendError(e.kind(), what + ": " + e.what());
    }
}

} // namespace

std::chrono::milliseconds transferTimeout() {
    return gTimeoutForTests.count() > 0 ? gTimeoutForTests : kTransferTimeout;
}

void setTransferTimeoutForTests(std::chrono::milliseconds timeout) {
    gTimeoutForTests = timeout;
}

const QSslConfiguration& tlsConfiguration() {
    // Built on the first call and then kept, so later changes to the environment variable have no
    // effect. An unreadable file is logged and adds nothing.
    static const QSslConfiguration config = [] {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        const QString extra = qEnvironmentVariable("LEDGORA_EXTRA_CA_FILE");
        if (!extra.isEmpty()) {
            const auto certs = QSslCertificate::fromPath(extra, QSsl::Pem);
            if (certs.isEmpty())
                ErrorLog::write(QStringLiteral("no certificate could be read from LEDGORA_EXTRA_CA_FILE (%1)")
                                    .arg(extra));
            c.addCaCertificates(certs);
        }
        return c;
    }();
    return config;
}

QString host() {
    const QString fromEnv = qEnvironmentVariable("LEDGORA_BACKEND_HOST");
    return fromEnv.isEmpty() ? QString::fromUtf8(settings::kBackendHost) : fromEnv;
}

QUrl address(const QString& path, const Fields& query) {
    QByteArray url = "https://" + host().toUtf8() + path.toUtf8();
    if (!query.empty())
        url += '?' + encodeFields(query);
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

QCoro::Task<ReplyDocument> get(QNetworkAccessManager* client, QString path, Fields query) {
    co_return co_await send(client, "GET", std::move(path), std::move(query));
}

QCoro::Task<ReplyDocument> post(QNetworkAccessManager* client, QString path, Fields form) {
    co_return co_await send(client, "POST", std::move(path), std::move(form));
}

QCoro::Task<ReplyDocument> postOnce(QString path, Fields form) {
    OneShotClient client;
    // The client lives in this frame, so it is closed only after send has returned or thrown.
    co_return co_await send(client.get(), "POST", std::move(path), std::move(form));
}

int requestsInFlight() {
    int inFlight = 0;
    for (const auto& [path, count] : counts())
        inFlight += count.sent - count.ended;
    return inFlight;
}

int endedRequests(const QString& path) {
    const auto it = counts().find(path);
    // Looked up with find, since operator[] would add an entry for a path never requested.
    return it == counts().end() ? 0 : it->second.ended;
}

int sentRequests(const QString& path) {
    const auto it = counts().find(path);
    return it == counts().end() ? 0 : it->second.sent;
}

QString storedUserId() {
    return Preferences::readText(Preferences::kUserId);
}

} // namespace backend
