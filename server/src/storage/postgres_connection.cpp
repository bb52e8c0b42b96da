#include "storage/postgres_connection.h"

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace ledgora::storage {

namespace {

constexpr const char* uniqueViolationState = "23505";

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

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
        std::string message = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn_);
        PQfinish(conn_);
        throw StorageError(message);
    }
    runScript("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

void PostgresConnection::reconnectIfBroken() {
    if (PQstatus(conn_) == CONNECTION_OK)
        return;
    statementNames_.clear();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StorageError(std::string("PostgreSQL connection lost: ") + PQerrorMessage(conn_));
}

const std::string& PostgresConnection::prepared(std::string_view sql) {
    const auto found = statementNames_.find(std::string(sql));
    if (found != statementNames_.end())
        return found->second;
    std::string name = "ledgora_" + std::to_string(statementNames_.size() + 1);
    const std::string text = numberPlaceholders(sql);
    ResultPtr result(PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr), &PQclear);
    checkResult(conn_, result, "prepare");
    return statementNames_.emplace(std::string(sql), std::move(name)).first->second;
}

Rows PostgresConnection::run(std::string_view sql, std::initializer_list<Param> params) {
    reconnectIfBroken();
    const std::string& name = prepared(sql);
    std::vector<std::string> texts;
    texts.reserve(params.size());
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const Param& param : params) {
        if (const auto* number = std::get_if<std::int64_t>(&param)) {
            texts.push_back(std::to_string(*number));
            values.push_back(texts.back().c_str());
            lengths.push_back(static_cast<int>(texts.back().size()));
        } else if (const auto* text = std::get_if<std::string_view>(&param)) {
            texts.emplace_back(*text);
            values.push_back(texts.back().c_str());
            lengths.push_back(static_cast<int>(texts.back().size()));
        } else {
            texts.emplace_back();
            values.push_back(nullptr);
            lengths.push_back(0);
        }
    }
    ResultPtr result(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                    lengths.data(), nullptr, 0),
                     &PQclear);
    checkResult(conn_, result, "statement");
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
    reconnectIfBroken();
    ResultPtr result(PQexec(conn_, std::string(sql).c_str()), &PQclear);
    checkResult(conn_, result, "script");
}

void PostgresConnection::begin() {
    runScript("BEGIN");
}
void PostgresConnection::commit() {
    runScript("COMMIT");
}
void PostgresConnection::rollback() {
    runScript("ROLLBACK");
}

} // namespace ledgora::storage
