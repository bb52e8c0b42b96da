#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace ledgora {

// Finished reply bodies kept by key together with the revision of the data they were made from.
// A body is served only to a reader that has just read the same revision from the database, so
// a change made by this or any other server process is seen at once. Holds at most `maxBytes`;
// when full it starts over.
class ReplyCache {
public:
    explicit ReplyCache(std::size_t maxBytes = 64 * 1024 * 1024)
        : maxBytes_(maxBytes) {}

    std::shared_ptr<const std::string> find(const std::string& key, std::int64_t revision) const;
    void store(const std::string& key, std::int64_t revision, std::shared_ptr<const std::string> body);

private:
    struct Item {
        std::int64_t revision;
        std::shared_ptr<const std::string> body;
    };

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Item> items_;
};

} // namespace ledgora
