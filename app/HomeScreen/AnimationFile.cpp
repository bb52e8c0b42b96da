/*
 * Downloads an animation and keeps it as a temporary local file. setSource clears the old file
 * address and starts download; the body then goes to keep, which writes it and publishes the new
 * address through fileChanged. A failure in either step throws before file_ is set.
 */
#include "AnimationFile.h"

#include "core/net/Backend.h"
#include "core/net/Clients.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <stdexcept>

namespace {

// Kept for the run like a service's client (a manager destroyed while a reply is handled crashes
// QCoro 0.8), and closed with the application.
backend::SharedClient client;

} // namespace

AnimationFile::~AnimationFile() = default;

void AnimationFile::setSource(const QUrl& source) {
    // Setting the same address again does nothing, so it does not retry a failed download.
    if (source == source_)
        return;
    source_ = source;
    emit sourceChanged();
    // The old address goes before the new download starts, so the old animation is not shown for
    // the new source.
    if (!file_.isEmpty()) {
        file_.clear();
        emit fileChanged();
    }
    if (!source_.isEmpty())
        reads_.start<QByteArray>(this, download(source_),
                                 [this, source = source_](QByteArray body) { keep(source, body); });
}

// Takes the address by value, because the coroutine goes on after the caller's reference may be
// gone.
QCoro::Task<QByteArray> AnimationFile::download(QUrl source) {
    QNetworkRequest get(source);
    if (source.scheme() == QLatin1String("https"))
        get.setSslConfiguration(backend::tlsConfiguration());
    // Waits no longer than a backend request.
    get.setTransferTimeout(static_cast<int>(backend::kTransferTimeout.count()));
    const backend::HeldReply reply(client.get()->get(get));
    co_await reply.get();
    // Qt reports HTTP error statuses here too, so the body of a 404 page is not kept as an
    // animation.
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error("animation " + source.toString().toStdString() + ": " +
                                 reply->errorString().toStdString());
    co_return reply->readAll();
}

void AnimationFile::keep(const QUrl& source, const QByteArray& body) {
    auto temp =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/ledgora-animation-XXXXXX.json"));
    // A short write, as on a full disk, counts as failure; the local temp then deletes its partial
    // file and temp_ stays as it was.
    if (!temp->open() || temp->write(body) != body.size() || !temp->flush())
        throw std::runtime_error("animation " + source.toString().toStdString() + ": could not be kept");
    temp->close();
    // The file lives as long as temp_ does: this assignment deletes the previous one from disk, so
    // file_ must be set right after it.
    temp_ = std::move(temp);
    file_ = QUrl::fromLocalFile(temp_->fileName());
    emit fileChanged();
}
