/*
 * Fetches the update record from /api/update through one shared client and decodes it.
 */
#include "HomeServise.h"

#include "core/net/Backend.h"

QCoro::Task<Update> HomeServise::updateApi() {
    co_return Update::fromJson(co_await backend::get(client_.get(), "/api/update"));
}
