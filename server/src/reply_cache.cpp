#include "reply_cache.h"

namespace ledgora {

std::shared_ptr<const std::string> ReplyCache::find(const std::string& key, std::int64_t revision) const {
    std::shared_lock lock(mutex_);
    const auto found = items_.find(key);
    if (found == items_.end() || found->second.revision != revision)
        return nullptr;
    return found->second.body;
}

void ReplyCache::store(const std::string& key, std::int64_t revision,
                       std::shared_ptr<const std::string> body) {
    std::unique_lock lock(mutex_);
    const auto found = items_.find(key);
    if (found != items_.end()) {
        // Never replace a body with one made from older data.
        if (found->second.revision > revision)
            return;
        bytes_ -= found->second.body->size();
        items_.erase(found);
    }
    if (body->size() > maxBytes_)
        return;
    if (bytes_ + body->size() > maxBytes_) {
        items_.clear();
        bytes_ = 0;
    }
    bytes_ += body->size();
    items_.emplace(key, Item{revision, std::move(body)});
}

} // namespace ledgora
