// main() of the C++ test programs: an offscreen Qt application and, so that no test ever touches
// the developer's real preferences, a private XDG config folder.
#include "Wait.h"
#include "core/net/Backend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Lets the last test's leftovers end before the application goes: requests still on their way fail
// or finish (their backends are gone), and objects handed to deleteLater are deleted. Without it the
// leak checker of the sanitizer build reports them as leaks of the program.
void finishLeftovers() {
    (void)waitUntil([] { return backend::requestsInFlight() == 0; }, 10'000);
    // The services' shared clients close their connections now, while the event loop still runs to
    // delete what the connections hand to deleteLater; with the application object they would go
    // after its last event loop.
    for (auto* client :
         QCoreApplication::instance()->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly))
        delete client;
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", config.path().toUtf8());
    QGuiApplication app(argc, argv);
    Q_INIT_RESOURCE(test_support);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    finishLeftovers();
    return result;
}
