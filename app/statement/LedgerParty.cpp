/*
 * Looks up the party behind a ledger in its kind's list and derives from it what blocks a
 * statement or a reminder. The screen sets the ledger and party id, which only announces
 * sourceChanged(), and calls reload() to start the read. The read's state is judged first, the
 * phone only once the party is there.
 */
#include "LedgerParty.h"

#include "LedgerScreen/LedgerViewModel.h"
#include "PhoneNumber.h"
#include "parties/PartyService.h"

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
    if (!ledger_ || reads_.state() == ReadState::Ready || reading_)
        return;
    // Cleared by both callbacks, so a failed read can be tried again.
    reading_ = true;
    party_ = {};
    const party::Kind& kind = ledger_->kind();
    // Kinds are told apart by address, so kind() has to return the shared kSuppliers object, not a
    // copy.
    const bool supplier = &kind == &party::kSuppliers;
    reads_.start<GetAllCustomer>(
        this, PartyService::list(kind),
        [this, supplier](GetAllCustomer list) {
            reading_ = false;
            statement::Party found{.supplier = supplier};
            for (const auto& p : list.data.value_or(std::vector<PartyRecord>{})) {
                // Ids are compared as decimal text: 42 matches "42" but not "042". Rows without an
                // id are skipped, and when no row matches, the texts stay empty.
                if (p.id && QString::number(*p.id) == partyId_) {
                    found.name = p.name.value_or(QString());
                    found.phone = p.phone.value_or(QString());
                    found.address = p.address.value_or(QString());
                    break;
                }
            }
            party_ = std::move(found);
        },
        [this] { reading_ = false; });
}

QString LedgerParty::statementBlocked() const {
    switch (reads_.state()) {
    case ReadState::Loading:
        return kReading;
    case ReadState::Failed:
        return kUnreachable;
    case ReadState::Ready:
        break;
    }
    return {};
}

QString LedgerParty::reminderBlocked() const {
    if (reads_.state() != ReadState::Ready)
        return statementBlocked();
    return phone::normalise(party_.phone).problem;
}

QString LedgerParty::phoneDigits() const {
    return reads_.state() == ReadState::Ready ? phone::normalise(party_.phone).digits : QString();
}
