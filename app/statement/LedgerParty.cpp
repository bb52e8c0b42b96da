#include "LedgerParty.h"

#include "LedgerScreen/LedgerViewModel.h"
#include "PhoneNumber.h"

namespace {
const QString kUnreachable = QStringLiteral("تعذر الاتصال بالخادم");
const QString kReading = QStringLiteral("جار قراءة بيانات الحساب");
} // namespace

LedgerParty::LedgerParty(QObject* parent)
    : QObject(parent) {}

LedgerParty::~LedgerParty() = default;

LedgerViewModel* LedgerParty::ledger() const {
    return ledger_;
}

void LedgerParty::setLedger(LedgerViewModel* ledger) {
    if (ledger == ledger_)
        return;
    ledger_ = ledger;
    emit sourceChanged();
}

void LedgerParty::setPartyId(const QString& partyId) {
    if (partyId == partyId_)
        return;
    partyId_ = partyId;
    emit sourceChanged();
}

void LedgerParty::reload() {
    // One read at a time: the screen redraws often (dialogs, sheets, sizes), the party stays the same.
    if (!ledger_ || state_ == State::Ready || reading_)
        return;
    reading_ = true;
    settle(State::Loading, {});
    const PartyOps& kind = ledger_->kind();
    const bool supplier = &kind == &party::suppliers();
    reads_.start<GetAllCustomer>(
        this, kind.list(),
        [this, supplier](GetAllCustomer list) {
            statement::Party found{.supplier = supplier};
            for (const auto& p : list.data.value_or(std::vector<PartyRecord>{})) {
                if (p.id && QString::number(*p.id) == partyId_) {
                    found.name = p.name.value_or(QString());
                    found.phone = p.phone.value_or(QString());
                    found.address = p.address.value_or(QString());
                    break;
                }
            }
            settle(State::Ready, std::move(found));
        },
        [this] { settle(State::Failed, {}); });
}

void LedgerParty::settle(State state, statement::Party party) {
    if (state != State::Loading)
        reading_ = false;
    state_ = state;
    party_ = std::move(party);
    emit changed();
}

QString LedgerParty::statementBlocked() const {
    switch (state_) {
    case State::Loading:
        return kReading;
    case State::Failed:
        return kUnreachable;
    case State::Ready:
        break;
    }
    return {};
}

QString LedgerParty::reminderBlocked() const {
    if (state_ != State::Ready)
        return statementBlocked();
    return phone::normalise(party_.phone).problem;
}

QString LedgerParty::phoneDigits() const {
    return state_ == State::Ready ? phone::normalise(party_.phone).digits : QString();
}
