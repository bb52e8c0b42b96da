/*
 * Keeps finished replies in memory and builds each missing one under a build lock. findOrMake
 * looks a reply up, makes and compresses it if needed and stores it; the map's own lock is not
 * held while the reply is made, so other lookups go on.
 */
#include "reply_cache.h"

#include "gzip.h"

namespace ledgora {

std::optional<CachedReply> ReplyCache::find(const std::string& key, std::int64_t revision) const {
    std::shared_lock lock(mutex_);
    const auto found = items_.find(key);
    if (found == items_.end() || found->second.revision != revision)
        return std::nullopt;
    return found->second.reply;
}

void ReplyCache::store(const std::string& key, std::int64_t revision, CachedReply reply) {
    Item item{revision, std::move(reply)};
    std::unique_lock lock(mutex_);
    const auto found = items_.find(key);
    if (found != items_.end()) {
        // Never replace a body with one made from older data.
        if (found->second.revision > revision)
            return;
        bytes_ -= found->second.size();
        items_.erase(found);
    }
    // A reply larger than the whole cache is not kept, though the outdated one is already gone.
    if (item.size() > maxBytes_)
        return;
    // With a limit of 100 bytes and 80 in use, a reply of 30 empties the cache and leaves 30 in
    // use.
    if (bytes_ + item.size() > maxBytes_) {
        items_.clear();
        bytes_ = 0;
    }
    bytes_ += item.size();
    items_.emplace(key, std::move(item));
}

CachedReply ReplyCache::findOrMake(const std::string& key, std::int64_t revision,
                                   const std::function<std::string()>& make) {
    if (auto kept = find(key, revision))
        return *kept;
    // Keys share 16 locks by hash, so `make` must not call findOrMake: it could need the lock
    // already held here.
    std::lock_guard building(builds_[std::hash<std::string>{}(key) % builds_.size()]);
    // Another reader may have stored the reply while this one waited for the lock.
    if (auto kept = find(key, revision))
        return *kept;
    auto plain = std::make_shared<const std::string>(make());
    CachedReply reply{plain, std::make_shared<const std::string>(gzipCompress(*plain))};
    store(key, revision, reply);
    return reply;
}

} // namespace ledgora
