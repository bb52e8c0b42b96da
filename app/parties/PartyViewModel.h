#pragma once
#include "Config/AddCustomer.h"
#include "PartyDialogs.h"
#include "parties/PartyKind.h"
#include "shell/SheetHost.h"
#include "shell/TextHolder.h"
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Adds, edits and deletes the parties of one kind and reports each outcome in a feedback dialog;
// after a change it announces it, so every screen of that kind reads its list again. Holds no data.
// Customer and Suppliers only name their kind.
class PartyViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Customer and Suppliers are the party view models")
    // What the shared screens show for this kind (names as in party::Display).
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    using ViewModel::ViewModel;
    virtual const party::Kind& kind() const = 0;

    QVariantMap texts() const;

    // The screens' entry points; each returns at once. `screen` is the screen the sheet or row is on:
    // dialogs open over it, and none when it has closed.
    // Opens the add sheet `sheet` with the list screen's holders; its button sends the add.
    Q_INVOKABLE void add(QObject* screen, SheetHost* sheet, TextHolder* name, TextHolder* phone,
                         TextHolder* address);
    // Opens the edit sheet `sheet` of the party `partyId` with its own holders; its button sends the edit.
    Q_INVOKABLE void edit(QObject* screen, SheetHost* sheet, TextHolder* name, TextHolder* phone,
                          TextHolder* address, const QString& partyId);
    // Asks "هل انت متأكد من الحذف"; "نعم" deletes, "لا" or a tap outside closes with nothing sent.
    Q_INVOKABLE void deleteCust(QObject* screen, const QString& partyId);
    // A change announcement and nothing else ("تحديث", pull-to-refresh).
    Q_INVOKABLE void announce() { emit changed(); }
    Q_INVOKABLE void openLedger(const QString& partyId);

    // The operations the sheets' buttons and the question's "نعم" start, through launchAction.
    // Sends the add with the holders' texts and the moment's timestamp; the sheet closes when the
    // reply is in, and the first true flag of phoneExets, datadontsave, regestersuccess decides. The
    // sheet is busy meanwhile, so a second press sends nothing.
    QCoro::Task<void> addParty(QPointer<QObject> screen, QPointer<SheetHost> sheet, QPointer<TextHolder> name,
                               QPointer<TextHolder> phone, QPointer<TextHolder> address);
    // Sends the edit with the sheet's texts; only a stored edit closes the sheet.
    QCoro::Task<void> editParty(QPointer<QObject> screen, QPointer<SheetHost> sheet,
                                QPointer<TextHolder> name, QPointer<TextHolder> phone,
                                QPointer<TextHolder> address, QString partyId);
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
