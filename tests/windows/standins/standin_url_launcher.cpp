// Stand-in URL-launcher plug-in: records its registration and sets its channel handler.
#include "call_log.h"
#include "ledgora/url_launcher_plugin.h"

namespace {
LgrChannelResult handle(const char*, const char*, void*) {
    return {false, nullptr};
}
} // namespace

extern "C" void ledgora_url_launcher_register(LgrRegistrar* registrar) {
    appendCallLine("plugin_register url_launcher");
    lgr_registrar_set_handler(registrar, LEDGORA_URL_LAUNCHER_CHANNEL, &handle, nullptr);
}
