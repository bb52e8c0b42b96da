#pragma once
#include "core/net/JsonDecodeFwd.h"
#include <QString>

#include <optional>

// One account as the login, code check and registration replies carry it. Its "id" becomes the
// stored user id and its "name" the stored user name.
struct AccountRecord {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> email;
    // The backend may echo the password; it is decoded (a wrong type still fails the reply) and never
    // used, stored or shown.
    std::optional<QString> password_;

    static AccountRecord fromJson(decode::Object json);
    bool operator==(const AccountRecord&) const = default;
};
