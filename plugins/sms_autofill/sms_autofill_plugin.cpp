#include "ledgora/sms_autofill_plugin.h"

extern "C" void ledgora_sms_autofill_register(LgrRegistrar* registrar) {
    // No channel: nothing on a desktop system would call it (see the header).
    (void)registrar;
}
