// Opens web addresses in the platform's default way. Channel "ledgora/url_launcher", method "launch",
// argument: the address; the call succeeds when the platform accepted the address.
#pragma once
#include "ledgora/runtime.h"

#ifdef __cplusplus
extern "C" {
#endif
LGR_PLUGIN_API void ledgora_url_launcher_register(LgrRegistrar* registrar);
#ifdef __cplusplus
}
#endif

#define LEDGORA_URL_LAUNCHER_CHANNEL "ledgora/url_launcher"
#define LEDGORA_URL_LAUNCHER_REGISTRAR "UrlLauncherPlugin"
