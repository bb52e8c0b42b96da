// SMS-code auto-fill. Desktop systems receive no SMS: the plug-in registers its channel and answers
// every call as unhandled, so a caller falls back to typing.
#pragma once
#include "ledgora/runtime.h"

#ifdef __cplusplus
extern "C" {
#endif
LGR_PLUGIN_API void ledgora_sms_autofill_register(LgrRegistrar* registrar);
#ifdef __cplusplus
}
#endif

#define LEDGORA_SMS_AUTOFILL_CHANNEL "ledgora/sms_autofill"
#define LEDGORA_SMS_AUTOFILL_REGISTRAR "SmsAutofillPlugin"
