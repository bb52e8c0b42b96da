#pragma once
#include "Config/Login.h"
#include "Config/ResetPassRes.h"

#include <QCoroTask>

// The three steps of a password reset: ask for a code, check it, set the new password. Each request
// has a client of its own, closed once the reply is in.
class ResetPasswordService {
public:
    static QCoro::Task<ResetPassRes> resetPass(QString email);
    static QCoro::Task<LoginRes> validateCode(QString code, QString email);
    // userId: the caller passes the stored user id (empty when none is stored); this request does not
    // read it itself.
    static QCoro::Task<LoginRes> setNewPassword(QString userId, QString newPassword);
};
