#include "LoginServise.h"

#include "core/net/Backend.h"

// Form fields are built in a named local: g++ 12 rejects a braced list of string literals inside a
// co_await expression ("array used as initializer").

QCoro::Task<LoginRes> LoginServise::loginApi(QString email, QString password) {
    backend::Fields form{{"email", email}, {"password", password}};
    co_return LoginRes::fromJson(co_await backend::postOnce("/api/login", std::move(form)));
}
