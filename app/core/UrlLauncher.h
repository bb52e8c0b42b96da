#pragma once
#include <QString>

#include <functional>

// Opens a web address in the platform's default way through the URL-launcher plug-in.
class UrlLauncher {
public:
    // Plug-in channel call: (channel, method, argument) -> handled.
    using Channel = std::function<bool(const char*, const char*, const char*)>;
    static void setChannel(Channel channel);
    // False when no plug-in is registered or the platform refused the address.
    static bool launch(const QString& url);
};
