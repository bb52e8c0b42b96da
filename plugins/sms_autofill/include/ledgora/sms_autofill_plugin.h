// SMS-code auto-fill. The host registers it as every edition does, but desktop systems receive no
// SMS and the PIN field asks for no automatic filling, so the plug-in sets no channel handler.
#pragma once
#include "ledgora/runtime.h"

#ifdef __cplusplus
extern "C" {
#endif
LGR_PLUGIN_API void ledgora_sms_autofill_register(LgrRegistrar* registrar);
#ifdef __cplusplus
}
#endif

#define LEDGORA_SMS_AUTOFILL_REGISTRAR "SmsAutofillPlugin"
