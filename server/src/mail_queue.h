#pragma once

#include "mailer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ledgora {

// Reset-code mail, sent by a thread of its own so that no request waits for the mail server.
// A message that fails is tried again after a while, a few times, while its code is still valid.
class MailQueue {
public:
    struct Settings {
        std::size_t capacity = 1'000;
        int attempts = 4;
        std::chrono::milliseconds firstRetryDelay{std::chrono::seconds(10)}; // doubles each time
        std::chrono::seconds giveUpAfter{15 * 60};
    };

    explicit MailQueue(std::unique_ptr<Mailer> mailer);
    MailQueue(std::unique_ptr<Mailer> mailer, Settings settings);
    ~MailQueue();
    MailQueue(const MailQueue&) = delete;
    MailQueue& operator=(const MailQueue&) = delete;

    // Queues a reset code for `email`; false when the queue is full.
    bool enqueue(std::string email, std::string code);
    // Ends the thread; messages not sent by then are dropped.
    void stop();
    // Messages neither sent nor given up yet (those waiting for a retry included).
    std::size_t unsent() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Message {
        std::string email;
        std::string code;
        Clock::time_point due;
        Clock::time_point deadline;
        int attempt = 0;
    };
    void serve();

    std::unique_ptr<Mailer> mailer_;
    Settings settings_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Message> messages_;
    std::size_t unsent_ = 0;
    bool stopped_ = false;
    std::thread thread_;
};

} // namespace ledgora
