/*
 * Passes addresses, as UTF-8, to one process-wide channel function; until setChannel has stored
 * one, every launch answers false.
 */
#include "UrlLauncher.h"

namespace {
UrlLauncher::Channel& channel() {
    static UrlLauncher::Channel c;
    return c;
}
} // namespace

void UrlLauncher::setChannel(Channel c) {
    channel() = std::move(c);
}

bool UrlLauncher::launch(const QString& url) {
    if (!channel())
        return false;
    return channel()("ledgora/url_launcher", "launch", url.toUtf8().constData());
}
