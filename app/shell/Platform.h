#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Which platform the system runs on; it picks a screen's layout (desktop on Windows, compact
// elsewhere) and whether screens request ads. LEDGORA_PLATFORM=windows|android|other overrides it so
// that tests and screenshots can draw either layout on Linux.
class Platform : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(Platform)
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(bool isWindows READ isWindows CONSTANT)
    Q_PROPERTY(bool isAndroid READ isAndroid CONSTANT)
    Q_PROPERTY(bool desktopLayout READ isWindows CONSTANT)

public:
    enum class Kind { Windows, Android, Other };
    Q_ENUM(Kind)

    static Kind current();
    // For tests: forces the platform for the rest of the run.
    static void overrideForTests(Kind kind);

    Kind kind() const { return current(); }
    bool isWindows() const { return current() == Kind::Windows; }
    bool isAndroid() const { return current() == Kind::Android; }
};
