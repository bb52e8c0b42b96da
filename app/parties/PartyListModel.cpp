/*
 * Reads a kind's parties and merges each reply into the rows already held. reload() and search()
 * both go through start(), whose success and failure paths end in apply(), the one place that
 * changes rows. refresh() runs on a separate reader and touches only its own flag. A party must be
 * set first: without one these calls return without a request.
 */
#include "PartyListModel.h"

#include "PartyService.h"
#include "SearchField.h"

PartyListModel::PartyListModel(QObject* parent)
    : QAbstractListModel(parent) {
    reads_.readAgainWhenNetworkReturns(this, [this] { retry(); });
}

void PartyListModel::setParty(PartyViewModel* party) {
    if (party == party_)
        return;
    // Setting the party starts no read; the caller follows with reload() or search().
    party_ = party;
    emit partyChanged();
}

void PartyListModel::reload() {
    if (!party_)
        return;
    // Forgetting the query makes a later retry() repeat the list read.
    lastSearch_.reset();
    start(PartyService::list(party_->kind()));
}

void PartyListModel::search(const QString& query) {
    if (!party_)
        return;
    lastSearch_ = query;
    start(PartyService::search(party_->kind(), query, party::searchField(query)));
}

void PartyListModel::retry() {
    // The argument refers to lastSearch_ itself, so search() assigns the text to itself and it
    // stays intact.
    if (lastSearch_)
        search(*lastSearch_);
    else
        reload();
}

void PartyListModel::refresh() {
    if (!party_)
        return;
    if (!refreshing_) {
        refreshing_ = true;
        emit refreshingChanged();
    }
    // Only its completion counts, whatever it brings.
    refreshReads_.start<GetAllCustomer>(
        this, PartyService::list(party_->kind()), [this](GetAllCustomer) { endRefresh(); },
        [this] { endRefresh(); });
}

void PartyListModel::start(QCoro::Task<GetAllCustomer> request) {
    reads_.start<GetAllCustomer>(
        this, std::move(request),
        [this](GetAllCustomer res) { apply(res.data ? std::move(*res.data) : std::vector<PartyRecord>{}); },
        [this] { apply({}); });
}

void PartyListModel::endRefresh() {
    if (refreshing_) {
        refreshing_ = false;
        emit refreshingChanged();
    }
}

// Rows are matched by position, not by id. With 5 rows held and 3 arriving, rows 0 to 2 are
// compared and rows 3 to 4 removed; with 3 held and 5 arriving, rows 3 to 4 are inserted.
void PartyListModel::apply(std::vector<PartyRecord> rows) {
    const std::size_t kept = std::min(rows.size(), rows_.size());
    for (std::size_t i = 0; i < kept; ++i) {
        if (rows[i] == rows_[i])
            continue;
        rows_[i] = std::move(rows[i]);
        const auto at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
    if (rows.size() < rows_.size()) {
        // The last index is inclusive, and the vector may change only between the begin and end
        // calls, or attached views lose step.
        beginRemoveRows({}, static_cast<int>(rows.size()), static_cast<int>(rows_.size()) - 1);
        rows_.resize(rows.size());
        endRemoveRows();
    } else if (rows.size() > rows_.size()) {
        beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows.size()) - 1);
        for (std::size_t i = rows_.size(); i < rows.size(); ++i)
            rows_.push_back(std::move(rows[i]));
        endInsertRows();
    }
    // Raised even when no row differed, so that rows read their figures again.
    ++generation_;
    emit countChanged();
    emit generationChanged();
}

int PartyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant PartyListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const PartyRecord& r = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case PartyIdRole:
        // A missing id gives an empty text, not "0".
        return r.id ? QString::number(*r.id) : QString();
    case NameRole:
        return r.name.value_or(QString());
    case PhoneRole:
        return r.phone.value_or(QString());
    case AddressRole:
        return r.address.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> PartyListModel::roleNames() const {
    return {{PartyIdRole, "partyId"}, {NameRole, "name"}, {PhoneRole, "phone"}, {AddressRole, "address"}};
}
