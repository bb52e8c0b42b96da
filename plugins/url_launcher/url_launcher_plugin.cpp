/*
 * Answers the channel's one method by checking the address and passing it to Qt's desktop
 * services; other methods are reported as not handled.
 */
#include "ledgora/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstring>

namespace {

LgrChannelResult handle(const char* method, const char* argument, void*) {
    if (std::strcmp(method, "launch") != 0)
        return {false, nullptr};
    // Strict parsing rejects malformed text instead of repairing it.
    const QUrl url(QString::fromUtf8(argument), QUrl::StrictMode);
    // openUrl reports false when no handler accepted the address.
    const bool opened = url.isValid() && !url.scheme().isEmpty() && QDesktopServices::openUrl(url);
    return {opened, nullptr};
}

} // namespace

extern "C" void ledgora_url_launcher_register(LgrRegistrar* registrar) {
    lgr_registrar_set_handler(registrar, LEDGORA_URL_LAUNCHER_CHANNEL, &handle, nullptr);
}
