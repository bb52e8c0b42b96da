#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Where a ledger screen's entry sheet opens: whether it is open, for a debt or a repayment, and
// whether a recording sent from it is still under way. The screen owns it and draws the sheet from
// it; the ledger view model opens it and closes it.
class EntrySheetHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Entry entry READ entry NOTIFY changed)
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum class Entry { Debt, Repayment };
    Q_ENUM(Entry)

    using QObject::QObject;

    Entry entry() const { return entry_; }
    bool isOpen() const { return open_; }
    bool busy() const { return busy_; }
    // Each opening is a new session; a recording closes only the sheet it was sent from.
    int session() const { return session_; }

    // Opens the sheet for `entry`; its button then runs `send`.
    void present(Entry entry, std::function<void()> send);
    // The sheet's button. While a recording from this screen is under way, a press sends nothing:
    // a double press must not record the same entry twice.
    Q_INVOKABLE void send();
    // Closes the sheet without sending (a tap outside it, a drag down, the back action).
    Q_INVOKABLE void dismiss();
    // Closes the sheet if it is still open in `session`.
    void closeSession(int session);
    void setBusy(bool busy);

signals:
    void changed();
    void busyChanged();

private:
    Entry entry_ = Entry::Debt;
    bool open_ = false;
    bool busy_ = false;
    int session_ = 0;
    std::function<void()> send_;
};
