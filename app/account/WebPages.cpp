#include "WebPages.h"

#include "Settings.h"
#include "core/Launch.h"
#include "core/UrlLauncher.h"

#include <stdexcept>

namespace {

// An animation kept on the backend's own host moves with the backend when LEDGORA_BACKEND_HOST
// redirects it, as every request does; one configured elsewhere stays where it is.
QUrl animation(const char* configured) {
    QUrl url(QString::fromUtf8(configured));
    const QString redirected = qEnvironmentVariable("LEDGORA_BACKEND_HOST");
    if (redirected.isEmpty())
        return url;
    const QUrl built(QStringLiteral("https://") + QString::fromUtf8(settings::kBackendHost));
    const QUrl target(QStringLiteral("https://") + redirected);
    if (url.host() != built.host() || url.port(443) != built.port(443) || !target.isValid() ||
        target.host().isEmpty())
        return url;
    url.setHost(target.host());
    url.setPort(target.port());
    return url;
}

} // namespace

QUrl WebPages::customersAnimation() {
    return animation(settings::kCustomersAnimationUrl);
}

QUrl WebPages::suppliersAnimation() {
    return animation(settings::kSuppliersAnimationUrl);
}

void WebPages::openDownloadPage() {
    open(QString::fromUtf8(settings::kDownloadUrl));
}

void WebPages::openWebsite() {
    open(QString::fromUtf8(settings::kWebsiteUrl));
}

void WebPages::open(const QString& address) {
    // A failure is thrown and left to launch(), the one place that catches and logs.
    launch([](QString url) -> QCoro::Task<void> {
        if (!UrlLauncher::launch(url))
            throw std::runtime_error(("Could not launch " + url).toStdString());
        co_return;
    }(address));
}
