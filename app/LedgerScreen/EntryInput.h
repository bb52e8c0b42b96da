#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The text of one input of a ledger screen's entry sheet. The screen owns it, so what was typed
// outlives the sheet and is found in either sheet when it opens next; a recorded entry clears it.
class EntryInput : public QObject {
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
