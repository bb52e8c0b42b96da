/*
 * Holds the one ad service of the process, built as the desktop one on first use unless setCurrent
 * came earlier.
 */
#include "AdService.h"

#include "DesktopAdService.h"

namespace {
std::unique_ptr<AdService>& slot() {
    static std::unique_ptr<AdService> service;
    return service;
}
} // namespace

AdService& AdService::current() {
    if (!slot())
        slot() = std::make_unique<DesktopAdService>();
    return *slot();
}

// Destroys the previous service, so references from current() end here. Passing null makes the
// next current() build the desktop service.
void AdService::setCurrent(std::unique_ptr<AdService> service) {
    slot() = std::move(service);
}
