#pragma once
#include "AccountRecord.h"
#include "core/net/JsonDecodeFwd.h"

#include <vector>

// The reply of the login, of the reset-code check and of the new password.
struct LoginRes {
    using Data = AccountRecord;
    struct Stat {
        std::optional<bool> loginsuccess; // login: e-mail and password match
        std::optional<bool> resetepass;   // code check: the code is right; new password: it was stored
        static Stat fromJson(decode::Object json);
        bool operator==(const Stat&) const = default;
    };

    std::optional<QString> message; // "nooo" is the backend's word for an unknown account
    std::optional<std::vector<Data>> data;
    std::optional<Stat> stat;

    static LoginRes fromJson(decode::Object json);
    bool operator==(const LoginRes&) const = default;
};
