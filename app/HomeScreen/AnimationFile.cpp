#include "AnimationFile.h"

#include "core/net/Backend.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

QNetworkAccessManager& client() {
    // Kept for the run: a manager destroyed while a reply is handled crashes QCoro 0.8.
    static auto* manager = new QNetworkAccessManager;
    return *manager;
}

// The coroutine resumes inside the reply's own signal: the reply may only go later.
struct LaterDeleter {
    void operator()(QObject* o) const { o->deleteLater(); }
};

} // namespace

AnimationFile::~AnimationFile() = default;

void AnimationFile::setSource(const QUrl& source) {
    if (source == source_)
        return;
    source_ = source;
    emit sourceChanged();
    if (!file_.isEmpty()) {
        file_.clear();
        emit fileChanged();
    }
    if (!source_.isEmpty())
        reads_.start<QByteArray>(this, download(source_),
                                 [this, source = source_](QByteArray body) { keep(source, body); });
}

QCoro::Task<QByteArray> AnimationFile::download(QUrl source) {
    QNetworkRequest get(source);
    if (source.scheme() == QLatin1String("https"))
        get.setSslConfiguration(backend::tlsConfiguration());
    // Waits no longer than a backend request.
    get.setTransferTimeout(static_cast<int>(backend::kTransferTimeout.count()));
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(client().get(get));
    co_await reply.get();
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error("animation " + source.toString().toStdString() + ": " +
                                 reply->errorString().toStdString());
    co_return reply->readAll();
}

void AnimationFile::keep(const QUrl& source, const QByteArray& body) {
    auto temp =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/ledgora-animation-XXXXXX.json"));
    if (!temp->open() || temp->write(body) != body.size() || !temp->flush())
        throw std::runtime_error("animation " + source.toString().toStdString() + ": could not be kept");
    temp->close();
    temp_ = std::move(temp);
    const auto json = nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_object() && json.value("w", nlohmann::json()).is_number() &&
        json.value("h", nlohmann::json()).is_number())
        frame_ = QSizeF(json["w"].get<double>(), json["h"].get<double>());
    file_ = QUrl::fromLocalFile(temp_->fileName());
    emit fileChanged();
}
