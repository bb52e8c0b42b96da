/*
 * Runs SQL on one PostgreSQL connection through libpq and turns its failures into exceptions. Both
 * run() and forEach() first call ensureUsable(), then get a prepared statement by its SQL text,
 * then send the parameters as text; scripts skip the preparing. The inTransaction_ flag, set by
 * begin() and cleared by commit() and rollback(), decides whether a lost connection may be
 * reopened.
 */
#include "storage/postgres_connection.h"

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace ledgora::storage {

namespace {

constexpr const char* uniqueViolationState = "23505";

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Returns quietly for a finished command or a row set and throws for any other status. libpq can
// return a null result, for example when it runs out of memory; that counts as a fatal error, and
// the message then comes from the connection.
void checkResult(pg_conn* conn, const ResultPtr& result, std::string_view what) {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return;
    std::string message =
        std::string(what) + ": " + (result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn));
    const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    if (state && std::string_view(state) == uniqueViolationState)
        throw UniqueViolation(message);
    throw StorageError(message);
}

} // namespace

// Rewrites "?" as $1, $2 and so on, leaving quoted text alone: "a = ? AND b = '?' AND c = ?"
// becomes "a = $1 AND b = '?' AND c = $2". A doubled quote inside a literal closes and at once
// reopens it, so it needs no case of its own.
std::string numberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    char quote = 0;
    for (const char c : sql) {
        if (quote) {
            if (c == quote)
                quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += '$';
            out += std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

PostgresConnection::PostgresConnection(const std::string& uri) {
    conn_ = PQconnectdb(uri.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it. The
        // destructor does not run when a constructor throws, hence the explicit PQfinish.
        std::string message = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn_);
        PQfinish(conn_);
        throw StorageError(message);
    }
    // Silences notices, such as the one CREATE TABLE IF NOT EXISTS raises when the table is
    // already there.
    runScript("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

// PQstatus reports only what libpq has noticed so far, so a connection that dropped while idle may
// first fail a statement and be reopened at the next one.
void PostgresConnection::ensureUsable() {
    if (PQstatus(conn_) == CONNECTION_OK)
        return;
    // A reconnect here would go on in autocommit and commit half of the transaction.
    if (inTransaction_)
        throw StorageError("PostgreSQL connection lost inside a transaction");
    // Prepared statements live in the server session. Without this, prepared() would return names
    // that the new session does not know.
    statementNames_.clear();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StorageError(std::string("PostgreSQL connection lost: ") + PQerrorMessage(conn_));
}

const std::string& PostgresConnection::prepared(std::string_view sql) {
    const auto found = statementNames_.find(std::string(sql));
    if (found != statementNames_.end())
        return found->second;
    // The number is unique within a session because entries are only added one by one or cleared
    // all together. A failed prepare adds nothing, so the next call tries again.
    std::string name = "ledgora_" + std::to_string(statementNames_.size() + 1);
    const std::string text = numberPlaceholders(sql);
    ResultPtr result(PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr), &PQclear);
    checkResult(conn_, result, "prepare");
    return statementNames_.emplace(std::string(sql), std::move(name)).first->second;
}

namespace {

// Statement parameters in libpq's text form.
struct TextParams {
    explicit TextParams(std::initializer_list<Param> params) {
        // The pointers in values point into texts. Without the reserve, a growing vector could
        // move short strings, whose characters lie inside the string object, and leave those
        // pointers dangling.
        texts.reserve(params.size());
        for (const Param& param : params) {
            if (const auto* number = std::get_if<std::int64_t>(&param)) {
                texts.push_back(std::to_string(*number));
                values.push_back(texts.back().c_str());
                lengths.push_back(static_cast<int>(texts.back().size()));
            } else if (const auto* text = std::get_if<std::string_view>(&param)) {
                // Copied because libpq reads text parameters up to a terminating zero, which a
                // string_view does not promise.
                texts.emplace_back(*text);
                values.push_back(texts.back().c_str());
                lengths.push_back(static_cast<int>(texts.back().size()));
            } else {
                texts.emplace_back();
                // A null pointer is how libpq is told of SQL NULL; an empty text gets a valid
                // pointer instead.
                values.push_back(nullptr);
                lengths.push_back(0);
            }
        }
    }
    int count() const { return static_cast<int>(values.size()); }

    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
};

// Wraps a result that holds a single row, hence row 0 throughout. Its texts point into that result
// and end with it.
class PostgresRow : public RowView {
public:
    explicit PostgresRow(const PGresult* result)
        : result_(result) {}
    bool isNull(int column) const override { return PQgetisnull(result_, 0, column); }
    std::string_view text(int column) const override {
        return {PQgetvalue(result_, 0, column), static_cast<std::size_t>(PQgetlength(result_, 0, column))};
    }

private:
    const PGresult* result_;
};

} // namespace

void PostgresConnection::forEach(std::string_view sql, std::initializer_list<Param> params,
                                 const RowHandler& row) {
    ensureUsable();
    const std::string& name = prepared(sql);
    const TextParams text(params);
    if (!PQsendQueryPrepared(conn_, name.c_str(), text.count(), text.values.data(), text.lengths.data(),
                             nullptr, 0))
        throw StorageError(std::string("statement: ") + PQerrorMessage(conn_));
    // Has to come after the send and before the first PQgetResult; otherwise libpq collects the
    // whole result in memory.
    PQsetSingleRowMode(conn_);
    std::exception_ptr failure;
    // Every result is taken, even after a failure, so that the connection is ready for the next statement.
    while (PGresult* next = PQgetResult(conn_)) {
        ResultPtr result(next, &PQclear);
        // After the first failure, the remaining results are only freed and the handler is not
        // called again.
        if (failure)
            continue;
        try {
            if (PQresultStatus(next) == PGRES_SINGLE_TUPLE)
                row(PostgresRow(next));
            else
                checkResult(conn_, result, "statement");
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

Rows PostgresConnection::run(std::string_view sql, std::initializer_list<Param> params) {
    ensureUsable();
    const std::string& name = prepared(sql);
    const TextParams text(params);
    ResultPtr result(PQexecPrepared(conn_, name.c_str(), text.count(), text.values.data(),
                                    text.lengths.data(), nullptr, 0),
                     &PQclear);
    checkResult(conn_, result, "statement");
    // A command that returns no rows has 0 columns, which gives an empty Rows.
    const int columns = PQnfields(result.get());
    const int count = PQntuples(result.get());
    Rows rows(columns);
    rows.reserveRows(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (PQgetisnull(result.get(), row, column))
                rows.append(std::nullopt);
            else
                rows.append(std::string(PQgetvalue(result.get(), row, column),
                                        static_cast<std::size_t>(PQgetlength(result.get(), row, column))));
        }
    }
    return rows;
}

void PostgresConnection::runScript(std::string_view sql) {
    ensureUsable();
    // PQexec accepts several statements in one string, which a prepared statement does not. It
    // stops at the first that fails, and that failure is the result checked here.
    ResultPtr result(PQexec(conn_, std::string(sql).c_str()), &PQclear);
    checkResult(conn_, result, "script");
}

void PostgresConnection::begin() {
    runScript("BEGIN");
    // Set only after BEGIN has succeeded, so runScript() may still reopen a lost connection before
    // the transaction starts.
    inTransaction_ = true;
}

void PostgresConnection::commit() {
    // Whatever happens, the transaction is over: a failed COMMIT has rolled back.
    inTransaction_ = false;
    // With the flag already cleared, runScript() would reconnect and send COMMIT to a new session,
    // where it succeeds with a mere warning, and lost work would pass for committed.
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StorageError("PostgreSQL connection lost inside a transaction");
    runScript("COMMIT");
}

void PostgresConnection::rollback() {
    // Cleared first, so that even if ROLLBACK fails, a lost connection can be reopened by the next
    // statement.
    inTransaction_ = false;
    // A lost connection has no transaction left to roll back; the next statement reconnects.
    if (PQstatus(conn_) == CONNECTION_OK)
        runScript("ROLLBACK");
}

} // namespace ledgora::storage
