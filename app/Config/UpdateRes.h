#pragma once
#include "core/net/JsonDecodeFwd.h"
#include <QString>

#include <optional>

// The reply of the update check: the newest release number as decimal text. A number sent as a JSON
// number is a wrong type, not a release.
struct Update {
    std::optional<QString> status;

    static Update fromJson(decode::Object json);
    bool operator==(const Update&) const = default;
};
