#include "StatementActions.h"

#include "Reminder.h"
#include "StatementCsv.h"
#include "StatementFiles.h"
#include "StatementPdf.h"
#include "core/ErrorLog.h"
#include "core/UrlLauncher.h"
#include "shell/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace {

// A path or a file name inside the Arabic message, kept in its own left-to-right order: otherwise the
// leading "/" of a path and the ".pdf" after a date move to the other end.
QString leftToRight(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

// The launcher's failure goes to the error log, like every failure nobody else handles. The entry
// names what failed, not the address: it carries a phone number or a name.
void open(const QString& address, const char* what) {
    if (!UrlLauncher::launch(address))
        ErrorLog::write(QStringLiteral("Could not open %1").arg(QLatin1String(what)));
}

} // namespace

namespace statement {

void saveAndOpen(const QObject* screen, const Party& party, const GetMoney& ledger) {
    const Statement s(party, ledger, QDateTime::currentDateTime());
    const QString folder = statementsFolder();
    const auto saved = saveStatement(
        folder, baseName(party.name, s.madeOn()), [&](QIODevice& out) { return writePdf(s, out); },
        [&](QIODevice& out) { return writeCsv(s, out); });
    if (!saved) {
        Dialogs::instance()->tell(screen, {.preset = DialogPreset::PartyMessage,
                                           .kind = DialogKind::Error,
                                           .text = QStringLiteral("تعذر حفظ كشف الحساب في المجلد:\n%1")
                                                       .arg(leftToRight(QDir::toNativeSeparators(folder)))});
        return;
    }
    open(QUrl::fromLocalFile(saved->pdf).toString(QUrl::FullyEncoded), "the statement");
    Dialogs::instance()->tell(screen, {.preset = DialogPreset::PartyMessage,
                                       .kind = DialogKind::Success,
                                       .text = QStringLiteral("تم حفظ كشف الحساب في المجلد:\n%1\n%2\n%3")
                                                   .arg(leftToRight(QDir::toNativeSeparators(folder)),
                                                        leftToRight(QFileInfo(saved->pdf).fileName()),
                                                        leftToRight(QFileInfo(saved->csv).fileName()))});
}

} // namespace statement

namespace reminder {

void offer(const QObject* screen, const statement::Party& party, const QString& phoneDigits,
           const GetMoney& ledger) {
    const qint64 net = ledger.total ? ledger.total->the_difference.value_or(0) : 0;
    const auto text = message(party.name, net, party.supplier);
    if (!text) {
        Dialogs::instance()->tell(screen, {.preset = DialogPreset::PartyMessage,
                                           .kind = DialogKind::Info,
                                           .text = nothingDue(party.supplier)});
        return;
    }
    // Each way opens its link and closes the dialog.
    auto shown = std::make_shared<int>(0);
    *shown = Dialogs::instance()->tell(screen, {.preset = DialogPreset::ReminderChoice,
                                                .text = *text,
                                                .onConfirm =
                                                    [shown, link = whatsAppLink(phoneDigits, *text)] {
                                                        Dialogs::instance()->close(*shown);
                                                        open(link, "the WhatsApp link");
                                                    },
                                                .onCancel =
                                                    [shown, link = smsLink(phoneDigits, *text)] {
                                                        Dialogs::instance()->close(*shown);
                                                        open(link, "the SMS link");
                                                    }});
}

} // namespace reminder
