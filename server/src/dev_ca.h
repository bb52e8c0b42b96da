#pragma once

#include <filesystem>

namespace ledgora {

struct DevelopmentTls {
    std::filesystem::path caCertificate;     // give this file to the client to trust
    std::filesystem::path serverCertificate; // leaf, then the CA
    std::filesystem::path serverKey;
    bool generated = false; // false when files from an earlier run were reused
};

// Makes sure `directory` holds a development CA and a server certificate signed by it for
// DNS:localhost, IP:127.0.0.1 and IP:::1. Reuses them while the server certificate is valid for
// at least another day; otherwise writes new ones. The CA's private key is never stored, so the
// CA file cannot be used to sign anything else.
DevelopmentTls ensureDevelopmentTls(const std::filesystem::path& directory);

} // namespace ledgora
