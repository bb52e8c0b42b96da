/*
 * Runs SQL on one SQLite handle through prepared statements cached by their text. A query passes
 * through prepared(), bind() and a loop over step(), while StatementReset puts the statement back
 * whether the run ends or throws. Scripts and the transaction commands skip the cache and go
 * through sqlite3_exec. The handle is opened without SQLite's own connection mutex, so two threads
 * must not use one connection at the same time.
 */
#include "storage/sqlite_connection.h"

#include <sqlite3.h>

#include <string>

namespace ledgora::storage {

namespace {

// Resets a statement when a run ends, however it ends.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        // Bound texts are pointers into the caller's memory, so they are dropped here before that
        // memory can go away.
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. The message is read from it
        // before the close, and the close happens here because the destructor does not run when a
        // constructor throws.
        std::string message =
            "cannot open SQLite database " + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError(message);
    }
    // fail() recognises unique violations by their extended codes; the plain code would only say
    // "constraint".
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 10'000);
    runScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses a handle that still has unfinalized statements, so these go first.
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteConnection::fail(int code, std::string_view what) {
    std::string message = std::string(what) + ": " + sqlite3_errmsg(db_);
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw UniqueViolation(message);
    throw StorageError(message);
}

sqlite3_stmt* SqliteConnection::prepared(std::string_view sql) {
    const auto found = statements_.find(std::string(sql));
    if (found != statements_.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK)
        fail(code, "prepare");
    statements_.emplace(std::string(sql), statement);
    return statement;
}

void SqliteConnection::bind(sqlite3_stmt* statement, std::initializer_list<Param> params) {
    // SQLite counts parameters from 1. Texts are bound with SQLITE_STATIC, that is without a copy,
    // so they must stay alive until the statement is reset.
    int index = 1;
    for (const Param& param : params) {
        int code = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&param))
            code = sqlite3_bind_int64(statement, index, *number);
        else if (const auto* text = std::get_if<std::string_view>(&param))
            code =
                sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        else
            code = sqlite3_bind_null(statement, index);
        if (code != SQLITE_OK)
            fail(code, "bind");
        ++index;
    }
}

bool SqliteConnection::step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        fail(sqlite3_extended_errcode(db_), "step");
    return false;
}

namespace {
class SqliteRow final : public RowView {
public:
    explicit SqliteRow(sqlite3_stmt* statement)
        : statement_(statement) {}
    bool isNull(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::string_view text(int column) const override {
        // The text is fetched before its size because fetching may convert the value to UTF-8, and
        // the size must be that of the converted form. The view holds only until the next step or
        // reset.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (!data)
            return {};
        return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

private:
    sqlite3_stmt* statement_;
};
} // namespace

void SqliteConnection::forEach(std::string_view sql, std::initializer_list<Param> params,
                               const RowHandler& row) {
    // The handler must not run the same SQL text on this connection: it would get this very
    // statement from the cache and reset it in the middle of the loop.
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset{statement};
    bind(statement, params);
    const SqliteRow view(statement);
    while (step(statement))
        row(view);
}

Rows SqliteConnection::run(std::string_view sql, std::initializer_list<Param> params) {
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset{statement};
    bind(statement, params);
    const int columns = sqlite3_column_count(statement);
    Rows rows(columns);
    const SqliteRow view(statement);
    while (step(statement)) {
        // Cells are appended row after row, so two rows of three columns make six appends. Texts
        // are copied because the next step invalidates the view.
        for (int column = 0; column < columns; ++column) {
            if (view.isNull(column))
                rows.append(std::nullopt);
            else
                rows.append(std::string(view.text(column)));
        }
    }
    return rows;
}

void SqliteConnection::runScript(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("SQLite: " + message);
    }
}

void SqliteConnection::begin() {
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not at the first write inside the transaction.
    runScript("BEGIN IMMEDIATE");
}
void SqliteConnection::commit() {
    runScript("COMMIT");
}
void SqliteConnection::rollback() {
    runScript("ROLLBACK");
}

} // namespace ledgora::storage
