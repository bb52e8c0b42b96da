#pragma once
#include "Config/UpdateRes.h"

#include "core/net/Clients.h"

#include <QCoroTask>

// The update check: the newest release number.
class HomeServise {
public:
    static QCoro::Task<Update> updateApi();

private:
    static inline backend::SharedClient client_;
};
