#pragma once
#include "DialogParams.h"
#include "DialogPresets.h"
#include "core/QmlSingleton.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The stack of open feedback dialogs, newest last. View models show dialogs here; the QML overlay
// draws the stack over everything (sheets included) and plays the entrance and exit animations.
class Dialogs : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(Dialogs)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Set by the overlay: a closing dialog then stays until its exit animation calls remove().
    Q_PROPERTY(bool animatedClose READ animatedClose WRITE setAnimatedClose NOTIFY animatedCloseChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, ParamsRole, ClosingRole };

    // Shows a dialog for the screen `anchor`; nothing when the anchor is gone. Returns the dialog id,
    // or 0 when nothing was shown.
    int show(const QObject* anchor, DialogParams params);
    int show(DialogParams params);
    // The usual way for view models: an outcome told by its preset, drawn as the preset table says.
    int tell(const QObject* anchor, Feedback feedback) {
        return show(anchor, dialog_presets::present(std::move(feedback)));
    }

    int count() const { return static_cast<int>(entries_.size()); }
    const DialogParams& at(int index) const { return entries_.at(static_cast<std::size_t>(index)).params; }
    const DialogParams* top() const { return entries_.empty() ? nullptr : &entries_.back().params; }

    Q_INVOKABLE void confirm(int id);
    Q_INVOKABLE void cancel(int id);
    // A tap on the darkened area: closes without running any action.
    Q_INVOKABLE void dismiss(int id);
    Q_INVOKABLE void close(int id);
    // Closes the topmost dialog that is not already on its way out; false when there is none.
    Q_INVOKABLE bool closeTop();
    // Ends a close once the exit animation has run.
    Q_INVOKABLE void remove(int id);

    bool animatedClose() const { return animatedClose_; }
    void setAnimatedClose(bool animated);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The resolved look of a dialog as the overlay draws it.
    static QVariantMap describe(const DialogParams& params);

signals:
    void countChanged();
    void animatedCloseChanged();

private:
    struct Entry {
        int id;
        DialogParams params;
        bool closing = false;
    };
    int indexOf(int id) const;
    // A button press: the caller's action when there is one, else the default close.
    void press(int id, std::function<void()> DialogParams::*action);

    std::vector<Entry> entries_;
    int nextId_ = 1;
    bool animatedClose_ = false;
};
