/*
 * Runs the add, edit and delete flows for the kind of party that kind() names. Add and edit first
 * open a sheet whose button starts a coroutine; deletion starts from a question dialog instead.
 * Each coroutine sends its request through PartyService, waits for the reply, then emits changed()
 * where the outcome calls for it and shows a dialog worded for that kind. Screens, sheets and text
 * holders are held by QPointer, since they can be destroyed while a reply is awaited.
 */
#include "PartyViewModel.h"

#include "PartyDialogs.h"
#include "PartyService.h"
#include "core/Launch.h"
#include "core/Timestamp.h"
#include "core/net/BackendError.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/UserAction.h"

#include <memory>

using party_dialogs::Occasion;

namespace {

// A holder destroyed before the request is built counts as empty text, so the request still goes
// out with that field blank.
QString textOf(const QPointer<TextHolder>& holder) {
    return holder ? holder->text() : QString();
}

} // namespace

QVariantMap PartyViewModel::texts() const {
    const party::Display& d = kind().display;
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    return {{"title", t(d.title)},
            {"compactAdd", t(d.compactAdd)},
            {"compactAddSize", d.compactAddSize},
            {"debtLabel", t(d.debtLabel)},
            {"desktopListBusyWhileLoading", d.desktopListBusyWhileLoading},
            {"nameLabel", t(d.nameLabel)},
            {"phoneLabel", t(d.phoneLabel)},
            {"addAddressLabel", t(d.addAddressLabel)},
            {"editAddressLabel", t(d.editAddressLabel)},
            {"addButton", t(d.addButton)},
            {"editButton", t(d.editButton)}};
}

void PartyViewModel::add(QObject* screen, SheetHost* sheet, TextHolder* name, TextHolder* phone,
                         TextHolder* address) {
    if (!sheet)
        return;
    // The button may be pressed long after this call returns, so the callback keeps QPointers and
    // starts nothing once the view model is gone.
    sheet->present([self = QPointer(this), screen = QPointer(screen), sheet = QPointer(sheet),
                    name = QPointer(name), phone = QPointer(phone), address = QPointer(address)] {
        if (self)
            launchAction(screen, self->addParty(screen, sheet, name, phone, address));
    });
}

void PartyViewModel::edit(QObject* screen, SheetHost* sheet, TextHolder* name, TextHolder* phone,
                          TextHolder* address, const QString& partyId) {
    if (!sheet)
        return;
    sheet->present([self = QPointer(this), screen = QPointer(screen), sheet = QPointer(sheet),
                    name = QPointer(name), phone = QPointer(phone), address = QPointer(address), partyId] {
        if (self)
            launchAction(screen, self->editParty(screen, sheet, name, phone, address, partyId));
    });
}

void PartyViewModel::deleteCust(QObject* screen, const QString& partyId) {
    askToDelete(screen, partyId);
}

void PartyViewModel::openLedger(const QString& partyId) {
    Navigator::instance()->push(kind().ledgerRoute, partyId);
}

QCoro::Task<void> PartyViewModel::addParty(QPointer<QObject> screen, QPointer<SheetHost> sheet,
                                           QPointer<TextHolder> name, QPointer<TextHolder> phone,
                                           QPointer<TextHolder> address) {
    if (!sheet || sheet->busy())
        co_return;
    AddCustomer res;
    {
        // The guard lives only for this block, so it is gone before the sheet is dismissed and
        // also when the await throws; a throw skips the dismissal too.
        const SheetHost::BusyWhile busy(sheet);
        res = co_await whileAlive(
            this, PartyService::add(kind(), textOf(address), timestamp::now(), textOf(name), textOf(phone)));
    }
    if (sheet)
        sheet->dismiss();
    // The sheet is already dismissed here whatever the flags say. Only a stored party clears the
    // holders, so after a taken phone number the typed texts are left as they were.
    tellSaveOutcome(screen, res, {Occasion::AddPhoneTaken, Occasion::AddNotSaved, Occasion::Added}, [&] {
        emit changed();
        for (const auto& holder : {name, phone, address})
            if (holder)
                holder->clear();
    });
}

QCoro::Task<void> PartyViewModel::editParty(QPointer<QObject> screen, QPointer<SheetHost> sheet,
                                            QPointer<TextHolder> name, QPointer<TextHolder> phone,
                                            QPointer<TextHolder> address, QString partyId) {
    const AddCustomer res =
        co_await whileAlive(this, PartyService::edit(kind(), textOf(address), timestamp::now(), partyId,
                                                     textOf(name), textOf(phone)));
    tellSaveOutcome(screen, res, {Occasion::EditPhoneTaken, Occasion::EditNotSaved, Occasion::Edited}, [&] {
        emit changed();
        if (sheet)
            sheet->dismiss();
    });
}

void PartyViewModel::tellSaveOutcome(QPointer<QObject> screen, const AddCustomer& res,
                                     const SaveOccasions& occasions, const std::function<void()>& onSaved) {
    if (!res.stat)
        return;
    const party::Display& display = kind().display;
    // With phoneExets false and the other two flags both true, the second branch decides and
    // onSaved does not run; with none true, no dialog appears.
    if (res.stat->phoneExets == true) {
        Dialogs::instance()->tell(screen, party_dialogs::feedback(occasions.phoneTaken, display));
    } else if (res.stat->datadontsave == true) {
        Dialogs::instance()->tell(screen, party_dialogs::feedback(occasions.notSaved, display));
    } else if (res.stat->regestersuccess == true) {
        onSaved();
        Dialogs::instance()->tell(screen, party_dialogs::feedback(occasions.saved, display));
    }
}

int PartyViewModel::askToDelete(QPointer<QObject> screen, const QString& partyId) {
    auto question = party_dialogs::feedback(Occasion::DeleteQuestion, kind().display);
    // The dialog's id is known only after tell() has taken the question, yet onConfirm needs it to
    // close that dialog. The shared int bridges the gap: it holds 0 when captured, and if tell()
    // returns 7, a later press reads 7 and passes it to deleteParty().
    auto id = std::make_shared<int>(0);
    QPointer<PartyViewModel> self(this);
    question.onConfirm = [self, screen, partyId, id] {
        if (self)
            launchAction(screen, self->deleteParty(screen, partyId, *id));
    };
    *id = Dialogs::instance()->tell(screen, std::move(question));
    return *id;
}

QCoro::Task<void> PartyViewModel::deleteParty(QPointer<QObject> screen, QString partyId, int questionId) {
    const std::optional<DeletionFlag> outcome =
        co_await whileAlive(this, PartyService::remove(kind(), partyId));
    const party::Display& display = kind().display;
    // Kinds with announceBeforeDeleteFlag announce on any decoded reply, even one that reports
    // failure; the others announce only when delet_user is true. The two checks exclude each
    // other, so changed() is emitted at most once.
    if (display.announceBeforeDeleteFlag)
        emit changed();
    // Closing comes before the outcome check, so the question is closed even when the reply has no
    // outcome and the throw follows.
    Dialogs::instance()->close(questionId);
    if (!outcome)
        throw DecodeError("the deletion reply has no outcome");
    if (outcome->delet_user == true) {
        if (!display.announceBeforeDeleteFlag)
            emit changed();
        Dialogs::instance()->tell(screen, party_dialogs::feedback(Occasion::Deleted, display));
    } else if (outcome->delet_user == false) {
        Dialogs::instance()->tell(screen, party_dialogs::feedback(Occasion::DeleteFailed, display));
    }
}
