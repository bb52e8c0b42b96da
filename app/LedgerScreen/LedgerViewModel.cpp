#include "LedgerViewModel.h"

#include "LedgerReader.h"
#include "core/Launch.h"
#include "shell/UserAction.h"
#include "statement/LedgerParty.h"
#include "statement/StatementActions.h"

void LedgerViewModel::addDebt(EntrySheetHost* screen, EntryInput* details, const QString& partyId,
                              EntryInput* amount) {
    present(Entry::Debt, screen, details, partyId, amount);
}

void LedgerViewModel::addPay(EntrySheetHost* screen, EntryInput* details, const QString& partyId,
                             EntryInput* amount) {
    present(Entry::Repayment, screen, details, partyId, amount);
}

void LedgerViewModel::present(Entry entry, EntrySheetHost* screen, EntryInput* details,
                              const QString& partyId, EntryInput* amount) {
    if (!screen)
        return;
    screen->present(entry, [self = QPointer<LedgerViewModel>(this), entry, sheet = QPointer(screen),
                            details = QPointer(details), partyId, amount = QPointer(amount)] {
        // A recording that gets no readable reply tells the user over this screen.
        launchAction(sheet.data(), record(self, entry, sheet, details, partyId, amount));
    });
}

QCoro::Task<void> LedgerViewModel::record(QPointer<LedgerViewModel> self, Entry entry,
                                          QPointer<EntrySheetHost> sheet, QPointer<EntryInput> details,
                                          QString partyId, QPointer<EntryInput> amount) {
    if (!self || !sheet)
        co_return;
    const auto add = entry == Entry::Debt ? self->ops().recordDebt : self->ops().recordRepayment;
    const int session = sheet->session();
    const QString detailsText = details ? details->text() : QString();
    const QString amountText = amount ? amount->text() : QString();
    sheet->setBusy(true);
    try {
        co_await whileAlive(self.data(), add(detailsText, partyId, amountText));
    } catch (...) {
        // The sheet stays open with what was typed; the button sends again.
        if (sheet)
            sheet->setBusy(false);
        throw;
    }
    // The screen, its sheet and its inputs may have gone while the request was under way.
    if (sheet)
        sheet->setBusy(false);
    emit self->changed();
    if (amount)
        amount->clear();
    if (details)
        details->clear();
    if (sheet)
        sheet->closeSession(session);
}

void LedgerViewModel::deleteDebt(const QString& partyId, const QString& entryId) {
    remove(Entry::Debt, partyId, entryId);
}

void LedgerViewModel::deletePay(const QString& partyId, const QString& entryId) {
    remove(Entry::Repayment, partyId, entryId);
}

void LedgerViewModel::remove(Entry entry, const QString& partyId, const QString& entryId) {
    launch(removal(this, entry, partyId, entryId));
    // Redrawn while the deletion is under way; the redraw after it shows the ledger without the entry.
    emit changed();
}

QCoro::Task<void> LedgerViewModel::removal(QPointer<LedgerViewModel> self, Entry entry, QString partyId,
                                           QString entryId) {
    if (!self)
        co_return;
    const auto remove = entry == Entry::Debt ? self->ops().removeDebt : self->ops().removeRepayment;
    co_await whileAlive(self.data(), remove(partyId, entryId));
    emit self->changed();
}

void LedgerViewModel::makeStatement(QObject* screen, LedgerReader* reader, LedgerParty* party) {
    if (!reader || !party || !party->statementBlocked().isEmpty())
        return;
    reader->reloadFor([screen = QPointer(screen), who = party->party()](const GetMoney* reply) {
        if (reply)
            statement::saveAndOpen(screen, who, *reply);
        else
            showUnreachable(screen);
    });
}

void LedgerViewModel::remind(QObject* screen, LedgerReader* reader, LedgerParty* party) {
    if (!reader || !party || !party->reminderBlocked().isEmpty())
        return;
    reader->reloadFor([screen = QPointer(screen), who = party->party(),
                       phone = party->phoneDigits()](const GetMoney* reply) {
        if (reply)
            reminder::offer(screen, who, phone, *reply);
        else
            showUnreachable(screen);
    });
}
