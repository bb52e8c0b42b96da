// main() of the C++ test programs: an offscreen Qt application and, so that no test ever touches
// the developer's real preferences, a private XDG config folder.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", config.path().toUtf8());
    QGuiApplication app(argc, argv);
    Q_INIT_RESOURCE(test_support);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
