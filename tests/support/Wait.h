#pragma once
#include <QTest>

#include <utility>

// Lets the event loop run until `condition` holds or `timeoutMs` has passed; true when it held.
// The one way tests wait: ASSERT_TRUE(waitUntil([&] { return ...; })) << "what was awaited";
// A check that something did NOT happen first waits for an event that proves the app had time to
// act (a reply handled, a later request arrived), never for a fixed time.
template <typename Condition> [[nodiscard]] bool waitUntil(Condition&& condition, int timeoutMs = 5000) {
    return QTest::qWaitFor(std::forward<Condition>(condition), timeoutMs);
}
