#pragma once
#include <QString>

// The platform's key-value store for small texts (registry on Windows, XDG config file on Linux).
// Only reading and writing texts; an absent key reads as the empty text.
class Preferences {
public:
    static QString readText(const QString& key);
    // Written through to the store before returning.
    static void writeText(const QString& key, const QString& value);

    static constexpr const char* kUserId = "id";
    static constexpr const char* kUserName = "name";
};
