#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace ledgora {

// A finished reply body and its gzip form.
struct CachedReply {
    std::shared_ptr<const std::string> plain;
    std::shared_ptr<const std::string> gzip;
};

// Finished reply bodies kept by key together with the revision of the data they were made from.
// A body is served only to a reader that has just read the same revision from the database, so
// a change made by this or any other server process is seen at once. Holds at most `maxBytes`;
// when full it starts over.
class ReplyCache {
public:
    explicit ReplyCache(std::size_t maxBytes = 64 * 1024 * 1024)
        : maxBytes_(maxBytes) {}

    std::optional<CachedReply> find(const std::string& key, std::int64_t revision) const;
    void store(const std::string& key, std::int64_t revision, CachedReply reply);
    // The reply kept for `key` at `revision`, else made by `make` (and gzip-compressed) and kept.
    // One build per key at a time: readers that ask while it is made wait and take the finished
    // one, so a burst of reads of one large ledger costs one build, not one per reader.
    CachedReply findOrMake(const std::string& key, std::int64_t revision,
                           const std::function<std::string()>& make);

private:
    struct Item {
        std::int64_t revision;
        CachedReply reply;
        std::size_t size() const { return reply.plain->size() + reply.gzip->size(); }
    };

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Item> items_;
    std::array<std::mutex, 16> builds_; // by the key's hash
};

} // namespace ledgora
