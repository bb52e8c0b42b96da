#pragma once
#include "Config/GetMoney.h"
#include "parties/PartyKind.h"
#include "shell/SheetHost.h"
#include "shell/TextHolder.h"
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
    // What the entry sheet is open for (its SheetHost's purpose).
    enum class Entry { Debt, Repayment };
    Q_ENUM(Entry)

    virtual const party::Kind& kind() const = 0;

    // Open the entry sheet `screen` of the ledger screen for a debt or a repayment and return at once.
    // The sheet's button sends the two inputs' texts as they stand then.
    Q_INVOKABLE void addDebt(SheetHost* screen, TextHolder* details, const QString& partyId,
                             TextHolder* amount);
    Q_INVOKABLE void addPay(SheetHost* screen, TextHolder* details, const QString& partyId,
                            TextHolder* amount);
    // Delete one entry: the screen is redrawn at once, and again when the backend has answered.
    Q_INVOKABLE void deleteDebt(const QString& partyId, const QString& entryId);
    Q_INVOKABLE void deletePay(const QString& partyId, const QString& entryId);

    // The party's statement (PDF and CSV, saved and opened) and its payment reminder, each made
    // from the ledger read once more through the screen's `reader`, so that the screen shows the
    // same reply. A read that fails shows "تعذر الاتصال بالخادم" over `screen`; a party not yet read
    // (or without a usable phone, for the reminder) does nothing: the screen's buttons say why.
    Q_INVOKABLE void makeStatement(QObject* screen, LedgerReader* reader, LedgerParty* party);
    Q_INVOKABLE void remind(QObject* screen, LedgerReader* reader, LedgerParty* party);

    double sheetInputSize() const { return kind().display.entryInputSize; }
    double sheetButtonSize() const { return kind().display.entryButtonSize; }

protected:
    LedgerViewModel() = default;

private:
    void present(Entry entry, SheetHost* screen, TextHolder* details, const QString& partyId,
                 TextHolder* amount);
    static QCoro::Task<void> record(QPointer<LedgerViewModel> self, Entry entry, QPointer<SheetHost> sheet,
                                    QPointer<TextHolder> details, QString partyId,
                                    QPointer<TextHolder> amount);
    void remove(Entry entry, const QString& partyId, const QString& entryId);
    static QCoro::Task<void> removal(QPointer<LedgerViewModel> self, Entry entry, QString partyId,
                                     QString entryId);
};
