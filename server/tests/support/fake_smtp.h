#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ledgora::test {

// A mail server on 127.0.0.1 that speaks just enough SMTP for a reset-code mail. It refuses the
// first `refusals` sessions at the greeting ("421", as a busy server does) and takes the others;
// with `holdGreeting` it accepts the connection but stays silent until release().
class FakeSmtpServer {
public:
    explicit FakeSmtpServer(int refusals = 0, bool holdGreeting = false);
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer&) = delete;
    FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

    std::string url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
    void release();

    int sessions() const;                      // connections taken so far, refused ones included
    std::vector<std::string> messages() const; // the text of each message delivered

private:
    void serve();
    void session(int fd, bool refuse);

    int listener_ = -1;
    int port_ = 0;
    int refusals_;
    bool held_;
    bool stopped_ = false;
    int sessions_ = 0;
    std::vector<std::string> messages_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::thread thread_;
};

} // namespace ledgora::test
