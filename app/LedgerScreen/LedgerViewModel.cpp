/*
 * Sends new and deleted ledger entries to the backend and makes statements and reminders from a
 * fresh read. Public calls for debts and repayments meet in present() and remove(), where Entry
 * tells them apart. The static coroutines record() and removal() then pick the matching service
 * call, wait for it and emit changed(). Statements and reminders send nothing themselves: they
 * queue a callback on the screen's reader and work from the reply it hands over.
 */
#include "LedgerViewModel.h"

#include "LedgerEntryService.h"
#include "LedgerReader.h"
#include "core/Launch.h"
#include "shell/UserAction.h"
#include "statement/LedgerParty.h"
#include "statement/StatementActions.h"

void LedgerViewModel::addDebt(SheetHost* screen, TextHolder* details, const QString& partyId,
                              TextHolder* amount) {
    present(Entry::Debt, screen, details, partyId, amount);
}

void LedgerViewModel::addPay(SheetHost* screen, TextHolder* details, const QString& partyId,
                             TextHolder* amount) {
    present(Entry::Repayment, screen, details, partyId, amount);
}

void LedgerViewModel::present(Entry entry, SheetHost* screen, TextHolder* details, const QString& partyId,
                              TextHolder* amount) {
    if (!screen)
        return;
    // The callback may run long after this call, so it holds the objects through QPointer and
    // reads the inputs only when it runs. The sheet's purpose is the enum's number: 0 for a debt,
    // 1 for a repayment.
    screen->present(
        [self = QPointer<LedgerViewModel>(this), entry, sheet = QPointer(screen), details = QPointer(details),
         partyId, amount = QPointer(amount)] {
            // A recording that gets no readable reply tells the user over this screen.
            launchAction(sheet.data(), record(self, entry, sheet, details, partyId, amount));
        },
        static_cast<int>(entry));
}

// Static, with everything passed by value, because the coroutine outlives the call that started
// it: a reference parameter could dangle after the first wait, while a QPointer turns null.
QCoro::Task<void> LedgerViewModel::record(QPointer<LedgerViewModel> self, Entry entry,
                                          QPointer<SheetHost> sheet, QPointer<TextHolder> details,
                                          QString partyId, QPointer<TextHolder> amount) {
    if (!self || !sheet)
        co_return;
    // Both service functions have the same signature, so the choice is made once here;
    // Entry::Repayment, for instance, makes add call recordRepayment.
    const auto add =
        entry == Entry::Debt ? &LedgerEntryService::recordDebt : &LedgerEntryService::recordRepayment;
    // Taken before the wait, so that the close at the end names the session that sent this entry,
    // even if the sheet has moved on to another one.
    const int session = sheet->session();
    // The texts are copied before the wait, so typing during the request does not change what is
    // sent. An input that is gone counts as empty text.
    const QString detailsText = details ? details->text() : QString();
    const QString amountText = amount ? amount->text() : QString();
    {
        // On a failure the sheet stays open with what was typed; the button sends again.
        const SheetHost::BusyWhile busy(sheet);
        // An exception leaves the coroutine here, skipping the clearing and closing below. The
        // next line uses self unchecked, which relies on whileAlive not returning normally once
        // the view model is gone.
        co_await whileAlive(self.data(), add(self->kind(), detailsText, partyId, amountText));
    }
    // The screen, its sheet and its inputs may have gone while the request was under way.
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
    const auto remove =
        entry == Entry::Debt ? &LedgerEntryService::removeDebt : &LedgerEntryService::removeRepayment;
    // If this throws, the second redraw does not happen and the one made by remove() is the last.
    co_await whileAlive(self.data(), remove(self->kind(), partyId, entryId));
    emit self->changed();
}

void LedgerViewModel::makeStatement(QObject* screen, LedgerReader* reader, LedgerParty* party) {
    if (!reader || !party || !party->statementBlocked().isEmpty())
        return;
    // The party is copied now, so the statement is for the party shown at the click even if the
    // screen changes during the read. The reply is used inside the callback because its pointer
    // does not outlive it.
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
    // The phone digits are copied together with the party, so that both belong to the same person
    // when the reply arrives.
    reader->reloadFor([screen = QPointer(screen), who = party->party(),
                       phone = party->phoneDigits()](const GetMoney* reply) {
        if (reply)
            reminder::offer(screen, who, phone, *reply);
        else
            showUnreachable(screen);
    });
}
