#pragma once
#include "Config/GetAllCustomer.h"
#include "Config/PartyRecord.h"
#include "PartyViewModel.h"
#include "core/LatestRead.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

// The parties of one kind as a list screen or a search page shows them, read again on every
// reload() or search(): the reply to the latest request wins, older replies are dropped. While a
// request is out (`state` Loading) the rows of the last reply stay (the screen decides whether to show
// them); a failed read empties the rows (`shown` Failed until a read succeeds). Rows are updated in
// place, so a row that stays keeps its delegate (and its last figure) until the new reply;
// `generation` counts the replies applied.
class PartyListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PartyViewModel* party READ party WRITE setParty NOTIFY partyChanged)
    Q_PROPERTY(ReadState::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(ReadState::State shown READ shown NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    enum Role { PartyIdRole = Qt::UserRole + 1, NameRole, PhoneRole, AddressRole };

    // Reads again by itself (retry()) when the network comes back after a failed read.
    explicit PartyListModel(QObject* parent = nullptr);

    PartyViewModel* party() const { return party_; }
    void setParty(PartyViewModel* party);
    ReadState::State state() const { return reads_.state(); }
    ReadState::State shown() const { return reads_.shown(); }
    int count() const { return static_cast<int>(rows_.size()); }
    int generation() const { return generation_; }
    bool refreshing() const { return refreshing_; }

    // A list read.
    Q_INVOKABLE void reload();
    // A search read: the query as typed, in "phone" when it reads as a number, else in "name".
    Q_INVOKABLE void search(const QString& query);
    // One more list read of its own, for pull-to-refresh: `refreshing` until it completes; its reply
    // is not shown.
    Q_INVOKABLE void refresh();
    // The last list or search read once more, as it was asked (the failure notice's button).
    Q_INVOKABLE void retry();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void partyChanged();
    void stateChanged();
    void countChanged();
    // Only when a reply (or a failure) has been applied: rows read their figures again on it, so a
    // read that merely starts must not look like one.
    void generationChanged();
    void refreshingChanged();

private:
    void start(QCoro::Task<GetAllCustomer> request);
    void endRefresh();
    void apply(std::vector<PartyRecord> rows);

    QPointer<PartyViewModel> party_;
    // The query of the last read when it was a search.
    std::optional<QString> lastSearch_;
    std::vector<PartyRecord> rows_;
    LatestRead reads_{[this] { emit stateChanged(); }};
    LatestRead refreshReads_;
    bool refreshing_ = false;
    int generation_ = 0;
};
