#pragma once
#include "PartyRecord.h"
#include "core/net/JsonDecodeFwd.h"

#include <vector>

// The reply of the four add and edit requests, customers and suppliers alike.
struct AddCustomer {
    using Data = PartyRecord;
    // Callers test the flags in the order phoneExets, datadontsave, regestersuccess; the first true
    // one is the outcome.
    struct Stat {
        std::optional<bool> regestersuccess; // the party was stored
        std::optional<bool> phoneExets;      // refused: the phone number is taken
        std::optional<bool> datadontsave;    // refused: the backend could not store it
        static Stat fromJson(decode::Object json);
        bool operator==(const Stat&) const = default;
    };

    std::optional<std::vector<Data>> data;
    std::optional<Stat> stat;

    static AddCustomer fromJson(decode::Object json);
    bool operator==(const AddCustomer&) const = default;
};
