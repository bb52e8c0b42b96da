#include "ResetPasswordService.h"

#include "core/net/Backend.h"

// Form fields are built in named locals: g++ 12 rejects a braced list of string literals inside a
// co_await expression ("array used as initializer").

QCoro::Task<ResetPassRes> ResetPasswordService::resetPass(QString email) {
    backend::Fields form{{"email", email}};
    co_return ResetPassRes::fromJson(co_await backend::postOnce("/api/resetpassword", std::move(form)));
}

QCoro::Task<LoginRes> ResetPasswordService::validateCode(QString code, QString email) {
    backend::Fields form{{"email", email}, {"code", code}};
    co_return LoginRes::fromJson(co_await backend::postOnce("/api/valdatecode", std::move(form)));
}

QCoro::Task<LoginRes> ResetPasswordService::setNewPassword(QString userId, QString newPassword) {
    backend::Fields form{{"id", userId}, {"password", newPassword}};
    co_return LoginRes::fromJson(co_await backend::postOnce("/api/setNewPassword", std::move(form)));
}
