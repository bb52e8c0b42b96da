#pragma once
#include "FormEncoding.h"
#include "ReplyBody.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <optional>

namespace backend {

// Every request's transfer timeout: a request that has not finished by then is aborted and fails like
// any transport failure, so that nothing waits forever.
inline constexpr std::chrono::milliseconds kTransferTimeout{30'000};
// The timeout in force: kTransferTimeout, unless a test shortened it (zero restores it).
std::chrono::milliseconds transferTimeout();
void setTransferTimeoutForTests(std::chrono::milliseconds timeout);

// The backend host: host or host:port. LEDGORA_BACKEND_HOST overrides the compiled-in setting
// (development and tests).
QString host();

// https://<host><path>[?<query>]; the query only when fields are given and not empty.
QUrl address(const QString& path, const Fields& query = {});

// Sends a GET with query fields, or a POST with form fields, and yields the reply's parsed JSON object.
// The HTTP status is not looked at; a transport failure or an undecodable body throws BackendError.
QCoro::Task<ReplyDocument> get(QNetworkAccessManager* client, QString path, Fields query = {});
QCoro::Task<ReplyDocument> post(QNetworkAccessManager* client, QString path, Fields form);

// Same, through a one-shot client that is closed when the request ends.
QCoro::Task<ReplyDocument> postOnce(QString path, Fields form);

// The certificates every https request of the app trusts: the platform's, plus the PEM file named by
// LEDGORA_EXTRA_CA_FILE (development and tests). Read once per run.
const QSslConfiguration& tlsConfiguration();

// How many requests to `path` have ended (answered or failed) in this run. Counted before the caller
// resumes, so once the event loop sees the count grow, the caller's steps after its await have run:
// tests wait on it before checking that a reply changed nothing.
int endedRequests(const QString& path);
// How many requests to `path` have been sent in this run, counted as the request leaves: a read
// started by a handler is counted by the time the handler returns.
int sentRequests(const QString& path);

// How many requests have been sent and not yet ended. A test program waits for none before it exits,
// so that no reader is left suspended in the middle of a request when the application goes.
int requestsInFlight();

// The stored user id as a request value: read afresh, absent as the empty text.
QString storedUserId();

} // namespace backend
