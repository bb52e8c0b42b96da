/*
 * Gives C++ and QML the same theme object, which stays under C++ ownership.
 */
#include "MyTheme.h"

#include <QJSEngine>

MyTheme* MyTheme::lightTheme() {
    static MyTheme* theme = new MyTheme;
    return theme;
}

MyTheme* MyTheme::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(lightTheme(), QJSEngine::CppOwnership);
    return lightTheme();
}
