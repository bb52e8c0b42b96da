// Linux host: the same embedding calls as the Windows host, with the runtime's own window.
#include "ledgora/runtime.h"
#include "ledgora/sms_autofill_plugin.h"
#include "ledgora/url_launcher_plugin.h"
#include "project_description.h"

#include <cstdio>

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
} // namespace

int main(int argc, char** argv) {
    const ProjectDescription project(argc, argv);
    LgrEngine* engine = lgr_engine_create(project.get());
    // A null engine skips this call and leaves the controller null, so the one check below covers
    // both failures.
    LgrViewController* controller = engine ? lgr_view_controller_create(kWidth, kHeight, engine) : nullptr;
    if (!controller) {
        std::fputs("Failed to create view controller.\n", stderr);
        return 1;
    }
    LgrView* view = lgr_view_controller_view(controller);
    // The controller exists by now, so this exit has to destroy it before returning.
    if (!lgr_view_controller_engine(controller) || !view) {
        lgr_view_controller_destroy(controller);
        return 1;
    }
    // The plugins register with the engine the controller reports, and do so before the window is
    // shown.
    engine = lgr_view_controller_engine(controller);
    ledgora_sms_autofill_register(lgr_engine_registrar(engine, LEDGORA_SMS_AUTOFILL_REGISTRAR));
    ledgora_url_launcher_register(lgr_engine_registrar(engine, LEDGORA_URL_LAUNCHER_REGISTRAR));
    lgr_view_show_top_level(view, "Ledgora");
    // The code is held in a local so that the controller can be destroyed before main returns it.
    const int code = lgr_run();
    lgr_view_controller_destroy(controller);
    return code;
}
