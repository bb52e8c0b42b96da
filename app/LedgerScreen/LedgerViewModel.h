#pragma once
#include "Config/AddDebt.h"
#include "Config/DeleteDebt.h"
#include "Config/GetMoney.h"
#include "EntryInput.h"
#include "EntrySheetHost.h"
#include "parties/PartyKind.h"
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What one kind of party's ledger screens send, and the sizes of their entry sheet.
struct LedgerKind {
    QCoro::Task<GetMoney> (*read)(QString partyId);
    QCoro::Task<AddDebt> (*addDebt)(QString details, QString partyId, QString amount);
    QCoro::Task<AddDebt> (*addPay)(QString details, QString partyId, QString amount);
    QCoro::Task<DeleteDebt> (*deleteDebt)(QString partyId, QString entryId);
    QCoro::Task<DeleteDebt> (*deletePay)(QString partyId, QString entryId);
    party::EntrySheetSizes sheet;
};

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

    // The ledger read of this kind.
    QCoro::Task<GetMoney> read(QString partyId) const { return kind().read(std::move(partyId)); }

    double sheetInputSize() const { return kind().sheet.input; }
    double sheetButtonSize() const { return kind().sheet.button; }

protected:
    LedgerViewModel() = default;
    virtual const LedgerKind& kind() const = 0;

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
