#pragma once
#include "core/net/JsonDecodeFwd.h"
#include <QString>

#include <optional>

// The reply of the reset-code request. Unlike the other account replies its flags stand at the top
// level, with no "stat" object.
struct ResetPassRes {
    std::optional<bool> success;    // a code was sent
    std::optional<bool> regester;   // not used by the client
    std::optional<bool> emailexets; // read together with "success"
    std::optional<QString> message;

    static ResetPassRes fromJson(decode::Object json);
    bool operator==(const ResetPassRes&) const = default;
};
