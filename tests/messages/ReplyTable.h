#pragma once
// A table of reply bodies for one record: each must either decode to exactly the expected record or
// fail as a whole.
#include "core/net/BackendError.h"
#include "core/net/ReplyBody.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

template <typename Record> struct Reply {
    const char* label;
    const char* body;
    std::optional<Record> expected; // std::nullopt: the reply must fail to decode
};

template <typename Record> void expectReplies(const std::vector<Reply<Record>>& replies) {
    for (const auto& reply : replies) {
        SCOPED_TRACE(std::string(reply.label) + ": " + reply.body);
        const backend::ReplyDocument json = backend::parseJsonObject(reply.body);
        if (reply.expected)
            EXPECT_TRUE(Record::fromJson(json) == *reply.expected);
        else
            EXPECT_THROW(Record::fromJson(json), DecodeError);
    }
}

inline constexpr std::nullopt_t kFails = std::nullopt;
