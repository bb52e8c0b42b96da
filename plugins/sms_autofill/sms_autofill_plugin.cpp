#include "ledgora/sms_autofill_plugin.h"

namespace {

LgrChannelResult handle(const char*, const char*, void*) {
    return {false, nullptr};
}

} // namespace

extern "C" void ledgora_sms_autofill_register(LgrRegistrar* registrar) {
    lgr_registrar_set_handler(registrar, LEDGORA_SMS_AUTOFILL_CHANNEL, &handle, nullptr);
}
