#pragma once
#include "Config/Login.h"

#include <QCoroTask>

// The login request. Each request has a client of its own, closed once the reply is in.
class LoginServise {
public:
    static QCoro::Task<LoginRes> loginApi(QString email, QString password);
};
