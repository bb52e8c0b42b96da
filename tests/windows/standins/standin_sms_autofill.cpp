// Stand-in SMS auto-fill plug-in: records its registration; like the real one it sets no channel.
#include "call_log.h"
#include "ledgora/sms_autofill_plugin.h"

extern "C" void ledgora_sms_autofill_register(LgrRegistrar*) {
    appendCallLine("plugin_register sms_autofill");
}
