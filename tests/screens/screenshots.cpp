// Renders screens and dialogs to PNG files for people to look at (not a pixel test).
// Usage: ledgora_screenshots OUT_DIR [WIDTHxHEIGHT]. The layout follows LEDGORA_PLATFORM.
#include "QuickFixture.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void save(QuickFixture& fx, const QString& path) {
    QuickFixture::settle(500);
    const QImage image = fx.view().grabWindow();
    if (image.isNull() || !image.save(path))
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

void clearDialogs() {
    auto* d = Dialogs::instance();
    while (d->count() > 0)
        d->remove(d->data(d->index(0), Dialogs::IdRole).toInt());
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QGuiApplication app(argc, argv);
    Q_INIT_RESOURCE(test_support);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    int w = 1280, h = 720;
    if (argc > 2)
        std::sscanf(argv[2], "%dx%d", &w, &h);
    const QString layout = Platform::current() == Platform::Kind::Windows ? "desktop" : "compact";

    QuickFixture fx(w, h);
    fx.loadMain("loginScreen");
    for (const auto& route : Navigator::routeNames()) {
        Navigator::instance()->clearAndPush(route);
        save(fx, QStringLiteral("%1/%2-route-%3.png").arg(out, layout, route));
    }
    Navigator::instance()->clearAndPush("loginScreen");

    const struct {
        DialogKind kind;
        const char* name;
    } kinds[] = {{DialogKind::Success, "success"}, {DialogKind::Error, "error"}, {DialogKind::Warning, "warning"},
                 {DialogKind::Info, "info"}};
    for (const auto& k : kinds) {
        for (const auto animation : {DialogAnimation::Scale, DialogAnimation::SlideFromBottom}) {
            const bool question = k.kind == DialogKind::Warning;
            Dialogs::instance()->show({.kind = k.kind,
                                       .confirmText = QString::fromUtf8(question ? "حذف" : "حسنا"),
                                       .title = QString::fromUtf8(question ? "هل انت متأكد من الحذف" : ""),
                                       .content = DialogContent{.text = QString::fromUtf8("تم حفظ البيانات بنجاح"),
                                                                .designSize = 20,
                                                                .color = QColor(0x1B, 0x26, 0x2C)},
                                       .animation = animation,
                                       .confirmColor = QColor(0x1B, 0x26, 0x2C),
                                       .showCancel = question,
                                       .cancelText = QString::fromUtf8("الغاء")});
            save(fx, QStringLiteral("%1/%2-dialog-%3-%4.png")
                         .arg(out, layout, QLatin1String(k.name),
                              animation == DialogAnimation::Scale ? "scale" : "slide"));
            clearDialogs();
        }
    }
    return 0;
}
