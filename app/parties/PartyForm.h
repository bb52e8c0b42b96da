#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The three texts of an add or edit sheet: name, phone and address. The list screen owns one for its
// add sheet, so typed text outlives a dismissed sheet; each edit sheet has its own. `busy` is true
// while an add sent from it waits for its reply.
class PartyForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY textChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY textChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY textChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    QString name() const { return name_; }
    QString phone() const { return phone_; }
    QString address() const { return address_; }
    bool busy() const { return busy_; }
    void setName(const QString& text) { set(name_, text); }
    void setPhone(const QString& text) { set(phone_, text); }
    void setAddress(const QString& text) { set(address_, text); }
    void setBusy(bool busy) {
        if (busy == busy_)
            return;
        busy_ = busy;
        emit busyChanged();
    }
    Q_INVOKABLE void clear() {
        set(name_, {});
        set(phone_, {});
        set(address_, {});
    }

signals:
    void textChanged();
    void busyChanged();
    // The operation is done with the sheet: it closes.
    void closeSheet();

private:
    void set(QString& field, const QString& text) {
        if (field == text)
            return;
        field = text;
        emit textChanged();
    }

    QString name_;
    QString phone_;
    QString address_;
    bool busy_ = false;
};
