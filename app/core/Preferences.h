#pragma once
#include <QString>

#include <stdexcept>

// The platform's key-value store for small texts (registry on Windows, XDG config file on Linux).
// Only reading and writing texts; an absent key reads as the empty text.
class Preferences {
public:
    static QString readText(const QString& key);
    // Written through to the store before returning; false when the store could not take it (a file
    // that cannot be written, a full disk).
    static bool writeText(const QString& key, const QString& value);

    static constexpr const char* kUserId = "id";
    static constexpr const char* kUserName = "name";
};

// Something the app must keep could not be written to the preferences.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
