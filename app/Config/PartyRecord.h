#pragma once
#include "core/net/JsonDecodeFwd.h"
#include <QString>

#include <optional>

// One customer or supplier, as the lists, searches and the add and edit replies carry it.
struct PartyRecord {
    std::optional<qint64> id; // its decimal text is the party id of every request about the party
    std::optional<QString> name;
    std::optional<QString> date_; // the timestamp text sent with the last add or edit
    std::optional<QString> address;
    std::optional<QString> phone; // text, never a number: leading zeros and "+" matter
    std::optional<qint64> id_user;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    static PartyRecord fromJson(decode::Object json);
    bool operator==(const PartyRecord&) const = default;
};
