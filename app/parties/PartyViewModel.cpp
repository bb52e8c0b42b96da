#include "PartyViewModel.h"

#include "PartyDialogs.h"
#include "core/Timestamp.h"
#include "core/net/BackendError.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/UserAction.h"

#include <memory>

using party_dialogs::Occasion;

namespace {

// The form is not busy any more however the add ends.
struct BusyWhile {
    QPointer<PartyForm> form;
    explicit BusyWhile(QPointer<PartyForm> f)
        : form(std::move(f)) {
        form->setBusy(true);
    }
    ~BusyWhile() {
        if (form)
            form->setBusy(false);
    }
};

} // namespace

QVariantMap PartyViewModel::texts() const {
    const party::Display& d = ops().display;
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

void PartyViewModel::add(QObject* screen, PartyForm* holders) {
    launchAction(screen, addParty(screen, holders));
}

void PartyViewModel::edit(QObject* screen, PartyForm* values, const QString& partyId) {
    launchAction(screen, editParty(screen, values, partyId));
}

void PartyViewModel::remove(QObject* screen, const QString& partyId) {
    askToDelete(screen, partyId);
}

void PartyViewModel::openLedger(const QString& partyId) {
    Navigator::instance()->push(QString::fromUtf8(ops().display.ledgerRoute), partyId);
}

QCoro::Task<void> PartyViewModel::addParty(QPointer<QObject> screen, QPointer<PartyForm> holders) {
    if (!holders || holders->busy())
        co_return;
    BusyWhile busy(holders);
    const QString name = holders->name();
    const QString phone = holders->phone();
    const QString address = holders->address();
    const AddCustomer res = co_await ops().add(address, timestamp::now(), name, phone);
    // The view model lives for the whole run; the holders and the screen may not.
    if (holders)
        emit holders->closeSheet();
    tellSaveOutcome(screen, res, {Occasion::AddPhoneTaken, Occasion::AddNotSaved, Occasion::Added}, [&] {
        emit changed();
        if (holders)
            holders->clear();
    });
}

QCoro::Task<void> PartyViewModel::editParty(QPointer<QObject> screen, QPointer<PartyForm> values,
                                            QString partyId) {
    if (!values)
        co_return;
    const AddCustomer res =
        co_await ops().edit(values->address(), timestamp::now(), partyId, values->name(), values->phone());
    tellSaveOutcome(screen, res, {Occasion::EditPhoneTaken, Occasion::EditNotSaved, Occasion::Edited}, [&] {
        emit changed();
        if (values)
            emit values->closeSheet();
    });
}

void PartyViewModel::tellSaveOutcome(QPointer<QObject> screen, const AddCustomer& res,
                                     const SaveOccasions& occasions, const std::function<void()>& onSaved) {
    if (!res.stat)
        return;
    const party::Display& kind = ops().display;
    if (res.stat->phoneExets == true) {
        Dialogs::instance()->tell(screen, party_dialogs::feedback(occasions.phoneTaken, kind));
    } else if (res.stat->datadontsave == true) {
        Dialogs::instance()->tell(screen, party_dialogs::feedback(occasions.notSaved, kind));
    } else if (res.stat->regestersuccess == true) {
        onSaved();
        Dialogs::instance()->tell(screen, party_dialogs::feedback(occasions.saved, kind));
    }
}

int PartyViewModel::askToDelete(QPointer<QObject> screen, const QString& partyId) {
    auto question = party_dialogs::feedback(Occasion::DeleteQuestion, ops().display);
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
    const std::optional<DeletionFlag> holder = co_await ops().remove(partyId);
    const party::Display& kind = ops().display;
    if (kind.announceBeforeDeleteFlag)
        emit changed();
    Dialogs::instance()->close(questionId);
    if (!holder)
        throw DecodeError("the deletion reply has no outcome");
    if (holder->delet_user == true) {
        if (!kind.announceBeforeDeleteFlag)
            emit changed();
        Dialogs::instance()->tell(screen, party_dialogs::feedback(Occasion::Deleted, kind));
    } else if (holder->delet_user == false) {
        Dialogs::instance()->tell(screen, party_dialogs::feedback(Occasion::DeleteFailed, kind));
    }
}
