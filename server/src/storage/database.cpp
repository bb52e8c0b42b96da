#include "storage/database.h"

#include <atomic>
#include <charconv>

namespace ledgora::storage {

// Cells lie row after row in one vector: with 3 columns, row 2, column 1 is index 7.
const std::optional<std::string>& Rows::cell(std::size_t row, int column) const {
    return cells_.at(row * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column));
}

const std::string& Rows::text(std::size_t row, int column) const {
    static const std::string empty;
    const auto& value = cell(row, column);
    return value ? *value : empty;
}

std::int64_t Rows::integer(std::size_t row, int column) const {
    const auto& value = cell(row, column);
    if (!value)
        return 0;
    // Stays 0 when the text does not start with a number or the number does not fit.
    std::int64_t number = 0;
    std::from_chars(value->data(), value->data() + value->size(), number);
    return number;
}

std::int64_t RowView::integer(int column) const {
    const std::string_view value = text(column);
    std::int64_t number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

Database::Database(Opener open, std::size_t poolSize, bool readsInPlace)
    : open_(std::move(open))
    , poolSize_(poolSize)
    , readsInPlace_(readsInPlace) {
    static std::atomic<std::uint64_t> pools{0};
    serial_ = ++pools;
    // Open one connection now so that a wrong path or address fails at start, not at the first request.
    idle_.push_back(open_());
    opened_ = 1;
}

// A Lease that was moved from holds no connection, so each connection goes back once.
Database::Lease::~Lease() {
    if (connection_)
        owner_->release(std::move(connection_));
}

Database::Lease Database::acquire() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        // The slot is counted before the lock is dropped, so other threads cannot open more than
        // poolSize_ while this one connects, and they can still take or return connections
        // meanwhile.
        if (opened_ < poolSize_) {
            ++opened_;
            lock.unlock();
            try {
                return Lease(*this, open_());
            } catch (...) {
                lock.lock();
                --opened_;
                lock.unlock();
                // The slot is free again: a request waiting for a connection may open it.
                available_.notify_one();
                throw;
            }
        }
        ++waiting_;
        // After waking, the loop looks again, since another thread may have taken the connection
        // first.
        available_.wait(lock);
        --waiting_;
    }
}

std::size_t Database::waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
}

Connection& Database::threadConnection() {
    // Keyed by the pool's serial, not its address: a pool made later at the same address (tests
    // open several one after the other) must not find a connection to the earlier one's file.
    struct Held {
        std::uint64_t pool;
        Connection* connection;
    };
    thread_local std::vector<Held> held;
    for (const Held& h : held) {
        if (h.pool == serial_)
            return *h.connection;
    }
    auto connection = open_();
    Connection& opened = *connection;
    {
        std::lock_guard lock(mutex_);
        threadConnections_.push_back(std::move(connection));
    }
    held.push_back({serial_, &opened});
    return opened;
}

void Database::release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

Transaction::~Transaction() {
    if (open_) {
        try {
            connection_.rollback();
        } catch (...) {
            // The connection reports its own failure at its next use.
        }
    }
}

void Transaction::commit() {
    connection_.commit();
    // Reached only if the commit did not throw; otherwise the destructor still rolls back.
    open_ = false;
}

} // namespace ledgora::storage
