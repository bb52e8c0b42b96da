#pragma once
#include "Config/RegisterRes.h"

#include <QCoroTask>

// The registration request. Each request has a client of its own, closed once the reply is in.
class RegisterServise {
public:
    static QCoro::Task<RegisterRes> RegisterApi(QString email, QString name, QString password);
};
