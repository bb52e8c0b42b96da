#include "WebPages.h"

#include "Settings.h"
#include "core/Launch.h"
#include "core/UrlLauncher.h"

#include <stdexcept>

QUrl WebPages::customersAnimation() {
    return QUrl(QString::fromUtf8(settings::kCustomersAnimationUrl));
}

QUrl WebPages::suppliersAnimation() {
    return QUrl(QString::fromUtf8(settings::kSuppliersAnimationUrl));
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
