/*
 * Delivers reset codes by SMTP through libcurl, or to the log when no URL is set; makeMailer picks
 * which. The SMTP path checks the address, builds the whole message in memory, then opens a new
 * curl session that pulls the text through readChunk. It blocks the calling thread until the
 * transfer ends, and failures leave as std::runtime_error, which the caller can take as a reason
 * to try again.
 */
#include "mailer.h"

#include "log.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>
#include <stdexcept>

namespace ledgora {

namespace {

// Logs at warn, so the code shows at every log level but error.
class LogMailer : public Mailer {
public:
    void sendResetCode(const std::string& email, const std::string& code) override {
        // Development fallback: without SMTP the log is the only way to see the code.
        log(LogLevel::warn, "no SMTP configured; password reset code for ", email, ": ", code);
    }
};

class SmtpMailer : public Mailer {
public:
    explicit SmtpMailer(SmtpSettings settings)
        : settings_(std::move(settings)) {
        // libcurl's global setup belongs before any other use of it and once per process, however
        // many mailers are made.
        static std::once_flag curlReady;
        std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    void sendResetCode(const std::string& email, const std::string& code) override {
        // An address that could add headers or recipients is not written into the message.
        if (email.find_first_of("\r\n<>,") != std::string::npos)
            throw std::runtime_error("e-mail address unfit for SMTP");
        // SMTP lines end in CRLF, and the empty line after the last header starts the body. The
        // body holds Arabic text in UTF-8, hence the charset and 8bit headers.
        const std::string message =
            "From: <" + settings_.from + ">\r\n" + "To: <" + email + ">\r\n" +
            "Subject: Ledgora password reset code\r\n" + "MIME-Version: 1.0\r\n" +
            "Content-Type: text/plain; charset=utf-8\r\n" + "Content-Transfer-Encoding: 8bit\r\n\r\n" +
            "رمز اعادة تعيين كلمة السر: " + code + "\r\n" + "Your Ledgora password reset code: " + code +
            "\r\n" + "It is valid for 15 minutes.\r\n";
        send(email, message);
    }

private:
    // How far curl has read into one message. The text is borrowed and must outlive the transfer.
    struct Upload {
        const std::string* text;
        std::size_t offset = 0;
    };

    // Called by curl until it returns 0, which marks the end of the message. With 300 bytes of
    // text and room for 200, the calls return 200, 100 and 0.
    static std::size_t readChunk(char* buffer, std::size_t size, std::size_t count, void* userData) {
        auto* upload = static_cast<Upload*>(userData);
        const std::size_t room = size * count;
        const std::size_t left = upload->text->size() - upload->offset;
        const std::size_t n = left < room ? left : room;
        std::memcpy(buffer, upload->text->data() + upload->offset, n);
        upload->offset += n;
        return n;
    }

    void send(const std::string& recipient, const std::string& message) {
        // Owned by a smart pointer so that the session is also freed when a throw leaves this
        // method.
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
        if (!curl)
            throw std::runtime_error("cannot start an SMTP session");
        const std::string from = "<" + settings_.from + ">";
        const std::string to = "<" + recipient + ">";
        // curl keeps a pointer to this list, not a copy, so it has to live until curl_easy_perform
        // returns.
        std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
            curl_slist_append(nullptr, to.c_str()), &curl_slist_free_all);
        Upload upload{&message};
        curl_easy_setopt(curl.get(), CURLOPT_URL, settings_.url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
        curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &SmtpMailer::readChunk);
        curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
        // Makes curl send the text from readChunk as a mail.
        curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
        // Without this, curl may use signals for timeouts, which affect the whole process and do
        // not suit a program with several threads.
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
        if (!settings_.user.empty()) {
            curl_easy_setopt(curl.get(), CURLOPT_USERNAME, settings_.user.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, settings_.password.c_str());
            // Credentials never travel in clear text.
            curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        } else {
            // Without a login, TLS is used when the server offers it and the mail goes in plain
            // text otherwise.
            curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        }
        const CURLcode result = curl_easy_perform(curl.get());
        if (result != CURLE_OK)
            throw std::runtime_error(std::string("SMTP delivery failed: ") + curl_easy_strerror(result));
    }

    SmtpSettings settings_;
};

} // namespace

std::unique_ptr<Mailer> makeMailer(const SmtpSettings& settings) {
    if (settings.configured())
        return std::make_unique<SmtpMailer>(settings);
    return std::make_unique<LogMailer>();
}

} // namespace ledgora
