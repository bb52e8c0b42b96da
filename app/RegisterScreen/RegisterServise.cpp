#include "RegisterServise.h"

#include "core/net/Backend.h"

// Form fields are built in a named local: g++ 12 rejects a braced list of string literals inside a
// co_await expression ("array used as initializer").

QCoro::Task<RegisterRes> RegisterServise::RegisterApi(QString email, QString name, QString password) {
    backend::Fields form{{"email", email}, {"name", name}, {"password", password}};
    co_return RegisterRes::fromJson(co_await backend::postOnce("/api/regester", std::move(form)));
}
