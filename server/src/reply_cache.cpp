#include "reply_cache.h"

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
    if (item.size() > maxBytes_)
        return;
    if (bytes_ + item.size() > maxBytes_) {
        items_.clear();
        bytes_ = 0;
    }
    bytes_ += item.size();
    items_.emplace(key, std::move(item));
}

} // namespace ledgora
