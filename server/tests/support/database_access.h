#pragma once

#include "storage/database.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace ledgora::test {

// The suites' database (testDatabase(dataDir)) opened by the test process itself, for states that
// API calls cannot reach in a test's time, such as wrong codes gathered over several days.
class DatabaseAccess {
public:
    explicit DatabaseAccess(const std::filesystem::path& dataDir);
    ~DatabaseAccess();

    storage::Rows run(std::string_view sql, std::initializer_list<storage::Param> params = {});
    // Takes the lock that writes to parties need and holds it until releaseWriteLock().
    void holdPartyWriteLock();
    void releaseWriteLock();

private:
    std::unique_ptr<storage::Database> database_;
    std::unique_ptr<storage::Database::Lease> connection_;
    bool postgres_;
    bool locked_ = false;
};

} // namespace ledgora::test
