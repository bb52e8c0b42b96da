#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ledgora::storage {

// A statement parameter: SQL NULL, an integer or a text.
using Param = std::variant<std::nullptr_t, std::int64_t, std::string_view>;

// The rows a statement returned, every cell as text (NULL kept apart).
class Rows {
public:
    Rows() = default;
    explicit Rows(int columns)
        : columns_(columns) {}

    std::size_t size() const {
        return columns_ == 0 ? 0 : cells_.size() / static_cast<std::size_t>(columns_);
    }
    bool empty() const { return size() == 0; }
    bool isNull(std::size_t row, int column) const { return !cell(row, column).has_value(); }
    // NULL reads as the empty text and as 0.
    const std::string& text(std::size_t row, int column) const;
    std::int64_t integer(std::size_t row, int column) const;

    void append(std::optional<std::string> cell) { cells_.push_back(std::move(cell)); }
    void reserveRows(std::size_t rows) { cells_.reserve(rows * static_cast<std::size_t>(columns_)); }

private:
    const std::optional<std::string>& cell(std::size_t row, int column) const;

    int columns_ = 0;
    std::vector<std::optional<std::string>> cells_;
};

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A UNIQUE or PRIMARY KEY constraint refused a write.
class UniqueViolation : public StorageError {
public:
    using StorageError::StorageError;
};

// One row of a statement's result, valid only during the call that hands it over.
class RowView {
public:
    virtual ~RowView() = default;
    virtual bool isNull(int column) const = 0;
    // NULL reads as the empty text and as 0.
    virtual std::string_view text(int column) const = 0;
    std::int64_t integer(int column) const;
};

using RowHandler = std::function<void(const RowView&)>;

// One connection to the database, used by one thread at a time.
// Statements are written with "?" placeholders and prepared once per connection.
class Connection {
public:
    virtual ~Connection() = default;
    virtual Rows run(std::string_view sql, std::initializer_list<Param> params = {}) = 0;
    // Runs a query and hands its rows over one at a time, without holding the whole result.
    virtual void forEach(std::string_view sql, std::initializer_list<Param> params,
                         const RowHandler& row) = 0;
    // Runs SQL text holding several statements without parameters (schema migrations).
    virtual void runScript(std::string_view sql) = 0;
    // Starts a transaction that takes the write lock at once. A connection lost inside a
    // transaction fails every statement until rollback(); it is never silently re-opened there.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

// A fixed pool of connections shared by the request threads.
class Database {
public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    // `readsInPlace`: a short read may run on the thread that wants it (see readsInPlace()).
    Database(Opener open, std::size_t poolSize, bool readsInPlace = false);

    class Lease {
    public:
        Lease(Database& owner, std::unique_ptr<Connection> connection)
            : owner_(&owner)
            , connection_(std::move(connection)) {}
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        Connection* operator->() const { return connection_.get(); }
        Connection& operator*() const { return *connection_; }

    private:
        Database* owner_;
        std::unique_ptr<Connection> connection_;
    };

    // Waits for a free connection; opens one lazily while the pool is not full.
    Lease acquire();
    // Requests waiting in acquire() for a connection now.
    std::size_t waiting();

    // True when a short indexed read may run on the thread that asks for it, I/O threads included:
    // a local SQLite file in WAL mode, whose readers never wait for a writer. False for PostgreSQL,
    // where every statement is a round trip that would hold up the thread's other connections.
    bool readsInPlace() const { return readsInPlace_; }
    // The calling thread's own connection, opened at the thread's first call and closed with the
    // pool (threads that call it end before the pool does). Never waits for a pooled one and takes
    // no lock once opened, so a read served in place costs one statement and nothing more.
    Connection& threadConnection();
    // Runs `read(Connection&)`, a short read, on the thread's own connection when reads run in
    // place, else on a pooled one.
    template <typename F> auto shortRead(F read) {
        if (readsInPlace_)
            return read(threadConnection());
        const Lease lease = acquire();
        return read(*lease);
    }

private:
    void release(std::unique_ptr<Connection> connection);

    Opener open_;
    std::size_t poolSize_;
    bool readsInPlace_;
    std::uint64_t serial_; // tells this pool's thread connections from those of an earlier one
    std::vector<std::unique_ptr<Connection>> threadConnections_; // under mutex_
    std::size_t opened_ = 0;
    std::size_t waiting_ = 0;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

// Commits when commit() is called; rolls back when left otherwise.
class Transaction {
public:
    explicit Transaction(Connection& connection)
        : connection_(connection) {
        connection_.begin();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

} // namespace ledgora::storage
