#pragma once

#include <memory>
#include <string>

namespace ledgora {

struct SmtpSettings {
    std::string url;  // "smtp://host:587" (STARTTLS when offered, required with a user) or "smtps://host:465"
    std::string user; // empty: no authentication
    std::string password;
    std::string from; // sender address
    bool configured() const { return !url.empty(); }
};

// Delivers password-reset codes. Throws std::runtime_error when the code could not be sent.
class Mailer {
public:
    virtual ~Mailer() = default;
    virtual void sendResetCode(const std::string& email, const std::string& code) = 0;
};

// Sends by SMTP when configured; otherwise writes the code to the server log (development only).
std::unique_ptr<Mailer> makeMailer(const SmtpSettings& settings);

} // namespace ledgora
