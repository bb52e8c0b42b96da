#pragma once
#include "PartyDialogs.h"
#include "PartyForm.h"
#include "PartyOps.h"
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Adds, edits and deletes the parties of one kind and reports each outcome in a feedback dialog;
// after a change it announces it, so every screen of that kind reads its list again. Holds no data.
// Customer and Suppliers only pick their kind.
class PartyViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Customer and Suppliers are the party view models")
    // What the shared screens show for this kind (names as in party::Display).
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    Q_PROPERTY(QString firstBannerUnit READ firstBannerUnit CONSTANT)
    Q_PROPERTY(QString secondBannerUnit READ secondBannerUnit CONSTANT)

public:
    using ViewModel::ViewModel;
    virtual const PartyOps& ops() const = 0;

    QVariantMap texts() const;
    QString firstBannerUnit() const { return ops().firstBannerUnit(); }
    QString secondBannerUnit() const { return ops().secondBannerUnit(); }

    // The screens' entry points; each starts its operation and returns at once. `screen` is the
    // screen the sheet or row is on: dialogs open over it, and none when it has closed.
    Q_INVOKABLE void add(QObject* screen, PartyForm* holders);
    Q_INVOKABLE void edit(QObject* screen, PartyForm* values, const QString& partyId);
    // Asks "هل انت متأكد من الحذف"; "نعم" deletes, "لا" or a tap outside closes with nothing sent.
    Q_INVOKABLE void remove(QObject* screen, const QString& partyId);
    // A change announcement and nothing else ("تحديث", pull-to-refresh).
    Q_INVOKABLE void announce() { emit changed(); }
    Q_INVOKABLE void openLedger(const QString& partyId);

    // Sends the add with the holders' texts and the moment's timestamp; the sheet closes when the
    // reply is in, and the first true flag of phoneExets, datadontsave, regestersuccess decides.
    // A second call while the first waits sends nothing.
    QCoro::Task<void> addParty(QPointer<QObject> screen, QPointer<PartyForm> holders);
    // Sends the edit with the sheet's values; only a stored edit closes the sheet.
    QCoro::Task<void> editParty(QPointer<QObject> screen, QPointer<PartyForm> values, QString partyId);
    // Sends the deletion, closes the question `questionId` and reports the outcome.
    QCoro::Task<void> deleteParty(QPointer<QObject> screen, QString partyId, int questionId);
    // Shows the question; yields its dialog id (0 when the screen is gone).
    int askToDelete(QPointer<QObject> screen, const QString& partyId);

private:
    // The dialogs of an add's or an edit's three outcomes.
    struct SaveOccasions {
        party_dialogs::Occasion phoneTaken, notSaved, saved;
    };
    // Reads the flags of an add or edit reply in their fixed order (phoneExets, datadontsave,
    // regestersuccess); the first true one decides the dialog over `screen`. `onSaved` runs before
    // the dialog of a stored party.
    void tellSaveOutcome(QPointer<QObject> screen, const AddCustomer& res, const SaveOccasions& occasions,
                         const std::function<void()>& onSaved);
};
