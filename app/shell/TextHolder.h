#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text of one input of a sheet, held by the screen (or the sheet) that owns it: the party sheets'
// name, phone and address, the ledger sheet's details and amount. Held by the screen, it outlives the
// sheet, so text left in a dismissed sheet is there when the sheet opens again; an operation done with
// it clears it. The input and its holder stay equal both ways (qml/HeldText).
class TextHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;

    QString text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_)
            return;
        text_ = text;
        emit textChanged();
    }
    void clear() { setText(QString()); }

signals:
    void textChanged();

private:
    QString text_;
};
