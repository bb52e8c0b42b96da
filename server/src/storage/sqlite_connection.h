#pragma once

#include "storage/database.h"

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace ledgora::storage {

// A connection to one SQLite file in WAL mode with foreign keys on and synchronous FULL,
// so that an acknowledged write survives a crash of the process or the machine.
class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Rows run(std::string_view sql, std::initializer_list<Param> params) override;
    void forEach(std::string_view sql, std::initializer_list<Param> params, const RowHandler& row) override;
    void runScript(std::string_view sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    sqlite3_stmt* prepared(std::string_view sql);
    void bind(sqlite3_stmt* statement, std::initializer_list<Param> params);
    // Moves the statement to its next row: true at a row, false at the end; throws on an error.
    bool step(sqlite3_stmt* statement);
    [[noreturn]] void fail(int code, std::string_view what);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace ledgora::storage
