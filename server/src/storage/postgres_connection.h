#pragma once

#include "storage/database.h"

#include <string>
#include <unordered_map>

struct pg_conn;

namespace ledgora::storage {

// A libpq connection. Statements written with "?" placeholders are sent as "$1", "$2", ...
// and prepared once per connection under generated names.
class PostgresConnection : public Connection {
public:
    explicit PostgresConnection(const std::string& uri);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    Rows run(std::string_view sql, std::initializer_list<Param> params) override;
    void forEach(std::string_view sql, std::initializer_list<Param> params, const RowHandler& row) override;
    void runScript(std::string_view sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    const std::string& prepared(std::string_view sql);
    // Outside a transaction a lost connection is opened again; inside one it is an error.
    void ensureUsable();

    pg_conn* conn_ = nullptr;
    bool inTransaction_ = false;
    std::unordered_map<std::string, std::string> statementNames_;
};

// "a = ? AND b = ?" becomes "a = $1 AND b = $2". Question marks inside quoted literals are kept.
std::string numberPlaceholders(std::string_view sql);

} // namespace ledgora::storage
