/*
 * Delivers queued reset codes one at a time on a single thread and retries failures with growing
 * delays. enqueue adds a message under the mutex and wakes serve, which takes the message due
 * first, sends it unlocked, then counts it off or puts it back with a later due time. The mutex
 * guards the queue, the unsent count and the stop flag.
 */
#include "mail_queue.h"

#include "log.h"

#include <algorithm>

namespace ledgora {

MailQueue::MailQueue(std::unique_ptr<Mailer> mailer)
    : MailQueue(std::move(mailer), Settings{}) {}

// The thread starts using the other members at once, so thread_ must stay the last member
// declared.
MailQueue::MailQueue(std::unique_ptr<Mailer> mailer, Settings settings)
    : mailer_(std::move(mailer))
    , settings_(settings)
    , thread_([this] { serve(); }) {}

MailQueue::~MailQueue() {
    stop();
}

bool MailQueue::enqueue(std::string email, std::string code) {
    const auto now = Clock::now();
    {
        std::lock_guard lock(mutex_);
        if (stopped_ || messages_.size() >= settings_.capacity)
            return false;
        messages_.push_back(Message{std::move(email), std::move(code), now, now + settings_.giveUpAfter, 0});
        ++unsent_;
    }
    wake_.notify_one();
    return true;
}

// Waits for a delivery in progress to end. A second call, such as the destructor's, finds nothing
// to join.
void MailQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

std::size_t MailQueue::unsent() const {
    std::lock_guard lock(mutex_);
    return unsent_;
}

void MailQueue::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopped_)
            return;
        if (messages_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // The message due first; retries wait for their time.
        const auto next = std::min_element(messages_.begin(), messages_.end(),
                                           [](const Message& a, const Message& b) { return a.due < b.due; });
        if (next->due > Clock::now()) {
            wake_.wait_until(lock, next->due);
            continue;
        }
        Message message = std::move(*next);
        messages_.erase(next);
        // Unlocked while the mailer works, so enqueue and unsent never wait for a delivery. The
        // message is out of the queue but still counted in unsent_.
        lock.unlock();
        bool sent = false;
        try {
            mailer_->sendResetCode(message.email, message.code);
            sent = true;
        } catch (const std::exception& error) {
            log(LogLevel::warn, "reset code mail (try ", message.attempt + 1, ") not sent: ", error.what());
        }
        lock.lock();
        if (sent) {
            --unsent_;
            continue;
        }
        ++message.attempt;
        // attempt is already raised, so the default waits are 10, 20 and 40 s; the fourth failure
        // gives up. The cap of 10 keeps the shift within int.
        const auto delay = settings_.firstRetryDelay * (1 << std::min(message.attempt - 1, 10));
        message.due = Clock::now() + delay;
        if (message.attempt < settings_.attempts && message.due < message.deadline)
            messages_.push_back(std::move(message));
        else {
            --unsent_;
            log(LogLevel::error, "reset code mail given up after ", message.attempt, " tries");
        }
    }
}

} // namespace ledgora
