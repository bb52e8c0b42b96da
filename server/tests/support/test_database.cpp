#include "support/test_database.h"

#include "storage/postgres_connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace ledgora::test {

namespace {

// The socket folder of the shared cluster, when the tests run against one and it is up.
std::optional<std::string> clusterFolder() {
    const char* file = std::getenv("LEDGORA_TEST_POSTGRES");
    if (!file || !*file)
        return std::nullopt;
    std::ifstream in(file);
    std::string folder;
    std::getline(in, folder);
    if (folder.empty())
        return std::nullopt;
    return folder;
}

// The cluster's database; `schema` first on the search path when given.
std::string clusterUri(const std::string& folder, const std::string& schema = {}) {
    std::string uri = "postgresql:///postgres?host=" + folder + "&port=5432&user=postgres";
    if (!schema.empty())
        uri += "&options=-c%20search_path%3D" + schema;
    return uri;
}

// The schema of `dataDir` in the cluster's database, made when it does not exist yet (a schema is
// made in an instant; a database of its own would copy a template of several megabytes).
std::string schemaOf(const std::string& folder, const std::filesystem::path& dataDir) {
    std::ostringstream name;
    name << "ledgora_" << std::hex << std::hash<std::string>{}(std::filesystem::absolute(dataDir).string());
    static std::mutex mutex;
    static std::set<std::string> made;
    const std::lock_guard lock(mutex);
    if (!made.contains(name.str())) {
        storage::PostgresConnection(clusterUri(folder)).runScript("CREATE SCHEMA IF NOT EXISTS " + name.str());
        made.insert(name.str());
    }
    return clusterUri(folder, name.str());
}

class ClusterCheck : public ::testing::Environment {
public:
    void SetUp() override {
        const char* file = std::getenv("LEDGORA_TEST_POSTGRES");
        if (file && *file && !clusterFolder()) {
            std::cerr << "SKIPPED: no PostgreSQL cluster was started (with-postgres.sh --start " << file << ")\n";
            std::exit(77);
        }
    }
};

[[maybe_unused]] const auto* const clusterCheck = ::testing::AddGlobalTestEnvironment(new ClusterCheck);

} // namespace

std::string testDatabase(const std::filesystem::path& dataDir) {
    if (const char* uri = std::getenv("LEDGORA_TEST_DATABASE"); uri && *uri)
        return uri;
    if (const auto folder = clusterFolder())
        return schemaOf(*folder, dataDir);
    return (dataDir / "ledgora.sqlite3").string();
}

} // namespace ledgora::test
