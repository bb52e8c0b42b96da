#pragma once
#include "AccountRecord.h"
#include "core/net/JsonDecodeFwd.h"

#include <vector>

// The reply of the registration. A "message" member is not part of it and is ignored.
struct RegisterRes {
    using Data = AccountRecord;
    struct Stat {
        std::optional<bool> regestersuccess; // the account was created
        std::optional<bool> emailexets;      // the e-mail already belongs to an account
        static Stat fromJson(decode::Object json);
        bool operator==(const Stat&) const = default;
    };

    std::optional<std::vector<Data>> data;
    std::optional<Stat> stat;

    static RegisterRes fromJson(decode::Object json);
    bool operator==(const RegisterRes&) const = default;
};
