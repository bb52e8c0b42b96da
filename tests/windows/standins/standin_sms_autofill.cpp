// Stand-in SMS auto-fill plug-in: records its registration and sets its channel handler.
#include "call_log.h"
#include "ledgora/sms_autofill_plugin.h"

namespace {
LgrChannelResult handle(const char*, const char*, void*) {
    return {false, nullptr};
}
} // namespace

extern "C" void ledgora_sms_autofill_register(LgrRegistrar* registrar) {
    appendCallLine(std::string("plugin_register sms_autofill ") + lgr_registrar_name(registrar));
    lgr_registrar_set_handler(registrar, LEDGORA_SMS_AUTOFILL_CHANNEL, &handle, nullptr);
}
