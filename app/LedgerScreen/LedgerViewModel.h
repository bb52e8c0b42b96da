#pragma once
#include "EntryInput.h"
#include "EntrySheetHost.h"
#include "parties/PartyOps.h"
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class LedgerReader;
class LedgerParty;
Q_MOC_INCLUDE("LedgerReader.h")
Q_MOC_INCLUDE("statement/LedgerParty.h")

// Records and deletes the debts and repayments of one kind of party (Debt: customers, DebtSupp:
// suppliers). It holds no ledger data: its change announcement redraws the ledger screen, which
// reads the ledger again.
class LedgerViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Debt and DebtSupp are the ledger view models")
    Q_PROPERTY(double sheetInputSize READ sheetInputSize CONSTANT)
    Q_PROPERTY(double sheetButtonSize READ sheetButtonSize CONSTANT)

public:
    using Entry = EntrySheetHost::Entry;

    // Open the entry sheet of `screen` for a debt or a repayment and return at once. The sheet's
    // button sends the two inputs' texts as they stand then.
    Q_INVOKABLE void addDebt(EntrySheetHost* screen, EntryInput* details, const QString& partyId,
                             EntryInput* amount);
    Q_INVOKABLE void addPay(EntrySheetHost* screen, EntryInput* details, const QString& partyId,
                            EntryInput* amount);
    // Delete one entry: the screen is redrawn at once, and again when the backend has answered.
    Q_INVOKABLE void deleteDebt(const QString& partyId, const QString& entryId);
    Q_INVOKABLE void deletePay(const QString& partyId, const QString& entryId);

    // The party's statement (PDF and CSV, saved and opened) and its payment reminder, each made
    // from the ledger read once more through the screen's `reader`, so that the screen shows the
    // same reply. A read that fails shows "تعذر الاتصال بالخادم" over `screen`; a party not yet read
    // (or without a usable phone, for the reminder) does nothing: the screen's buttons say why.
    Q_INVOKABLE void makeStatement(QObject* screen, LedgerReader* reader, LedgerParty* party);
    Q_INVOKABLE void remind(QObject* screen, LedgerReader* reader, LedgerParty* party);

    // The ledger read of this kind.
    QCoro::Task<GetMoney> read(QString partyId) const { return ops().ledger(std::move(partyId)); }
    // This kind's requests and texts.
    const PartyOps& kind() const { return ops(); }

    double sheetInputSize() const { return ops().display.entryInputSize; }
    double sheetButtonSize() const { return ops().display.entryButtonSize; }

protected:
    LedgerViewModel() = default;
    // The kind's requests and texts, shared with its party view model.
    virtual const PartyOps& ops() const = 0;

private:
    void present(Entry entry, EntrySheetHost* screen, EntryInput* details, const QString& partyId,
                 EntryInput* amount);
    static QCoro::Task<void> record(QPointer<LedgerViewModel> self, Entry entry,
                                    QPointer<EntrySheetHost> sheet, QPointer<EntryInput> details,
                                    QString partyId, QPointer<EntryInput> amount);
    void remove(Entry entry, const QString& partyId, const QString& entryId);
    static QCoro::Task<void> removal(QPointer<LedgerViewModel> self, Entry entry, QString partyId,
                                     QString entryId);
};
