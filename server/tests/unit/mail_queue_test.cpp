#include "mail_queue.h"
#include "support/fake_smtp.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace ledgora {
namespace {

using test::FakeSmtpServer;
using namespace std::chrono_literals;

// A mail server that turns the first sessions away: the queue tries again, a bounded number of times.
TEST(MailQueueTest, RetriesRefusedMailAndGivesUpAfterItsLastTry) {
    struct Case {
        const char* what;
        int refusals;
        bool delivered;
        int sessions;
    };
    const Case cases[] = {
        {"taken at once", 0, true, 1},
        {"taken after one refusal", 1, true, 2},
        {"taken on the last try", 3, true, 4},
        {"given up after the last try", 4, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSmtpServer smtp(c.refusals);
        MailQueue::Settings settings;
        settings.attempts = 4;
        settings.firstRetryDelay = 20ms;
        MailQueue queue(makeMailer(SmtpSettings{smtp.url(), "", "", "ledgora@example.com"}), settings);
        ASSERT_TRUE(queue.enqueue("trader@example.com", "4821"));
        ASSERT_TRUE(test::waitUntil([&] { return queue.unsent() == 0; }))
            << "tries left after " << smtp.sessions();
        EXPECT_EQ(smtp.sessions(), c.sessions);
        const auto messages = smtp.messages();
        ASSERT_EQ(messages.size(), c.delivered ? 1u : 0u);
        if (c.delivered) {
            EXPECT_NE(messages[0].find("To: <trader@example.com>"), std::string::npos) << messages[0];
            EXPECT_NE(messages[0].find("4821"), std::string::npos) << messages[0];
        }
    }
}

// The queue answers at once even while the mail server has not said a word yet.
TEST(MailQueueTest, EnqueueDoesNotWaitForTheMailServer) {
    FakeSmtpServer smtp(0, true);
    MailQueue queue(makeMailer(SmtpSettings{smtp.url(), "", "", "ledgora@example.com"}));
    ASSERT_TRUE(queue.enqueue("first@example.com", "1111"));
    ASSERT_TRUE(test::waitUntil([&] { return smtp.sessions() == 1; }));
    ASSERT_TRUE(queue.enqueue("second@example.com", "2222")) << "taken while the first one hangs";
    EXPECT_EQ(queue.unsent(), 2u);
    smtp.release();
    EXPECT_TRUE(test::waitUntil([&] { return smtp.messages().size() == 2; }));
    // The queue counts a mail sent once the server has taken it, a moment after its text arrived.
    EXPECT_TRUE(test::waitUntil([&] { return queue.unsent() == 0; })) << queue.unsent() << " unsent";
}

} // namespace
} // namespace ledgora
