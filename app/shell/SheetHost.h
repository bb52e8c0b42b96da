#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// One sheet of a screen (the party sheets, the ledger's entry sheet): whether it is open and what for,
// and whether what it sent is still under way. Its texts are TextHolders beside it. The screen owns it
// and draws the sheet from it (qml/HostedSheet); a view model opens it with what its button does and
// closes it when the operation is done with it.
class SheetHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    // What the sheet is open for, when one sheet serves several operations (the ledger's: a debt or a
    // repayment, LedgerViewModel::Entry).
    Q_PROPERTY(int purpose READ purpose NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    bool isOpen() const { return open_; }
    int purpose() const { return purpose_; }
    bool busy() const { return busy_; }
    // Each opening is a new session: an operation can close only the sheet it was sent from.
    int session() const { return session_; }

    // Opens the sheet for `purpose`; its button then runs `send`.
    void present(std::function<void()> send, int purpose = 0);
    // The sheet's button. While what it sent is under way (`busy`), a press sends nothing: a double
    // press must not store the same thing twice.
    Q_INVOKABLE void send();
    // Closes the sheet without sending (a tap outside it, a drag down, the back action), or because
    // the operation is done with it.
    Q_INVOKABLE void dismiss();
    // Closes the sheet if it is still open in `session`.
    void closeSession(int session);

    // Busy while it lives: what the sheet sent is under way. The sheet may go meanwhile.
    class BusyWhile {
    public:
        explicit BusyWhile(QPointer<SheetHost> sheet);
        ~BusyWhile();
        BusyWhile(const BusyWhile&) = delete;
        BusyWhile& operator=(const BusyWhile&) = delete;

    private:
        QPointer<SheetHost> sheet_;
    };

signals:
    void changed();
    void busyChanged();

private:
    void setBusy(bool busy);

    bool open_ = false;
    int purpose_ = 0;
    bool busy_ = false;
    int session_ = 0;
    std::function<void()> send_;
};
