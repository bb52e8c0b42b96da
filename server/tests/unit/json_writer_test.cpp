/*
 * Writes a document with JsonWriter and reads it back with nlohmann::json, an independent parser,
 * so that escaping and comma placement are judged by a second implementation.
 */
#include "json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ledgora {
namespace {

TEST(JsonWriterTest, ProducesJsonThatReadsBackExactly) {
    // The NUL is appended as a char because one inside the literal would end the string there.
    const std::string hostile =
        std::string("quote\" backslash\\ newline\n tab\t bell\x07 nul") + '\0' + " arabic العربية </script>";
    JsonWriter json;
    // 9007199254740991 is 2^53 - 1, the top of the range in which a double holds every integer
    // exactly.
    json.beginObject()
        .member("text", hostile)
        .member("big", std::int64_t{9007199254740991})
        .member("negative", std::int64_t{-42})
        .member("flag", false)
        .key("nothing")
        .null()
        .key("list")
        .beginArray()
        .beginObject()
        .member("a", 1)
        .endObject()
        .beginObject()
        .endObject()
        .value("x")
        .endArray()
        .key("empty")
        .beginArray()
        .endArray()
        .endObject();

    // parse throws on malformed JSON, which fails the test.
    const auto parsed = nlohmann::json::parse(json.text());
    EXPECT_EQ(parsed["text"].get<std::string>(), hostile);
    EXPECT_TRUE(parsed["big"].is_number_integer());
    EXPECT_EQ(parsed["big"].get<std::int64_t>(), 9007199254740991);
    EXPECT_EQ(parsed["negative"].get<std::int64_t>(), -42);
    EXPECT_EQ(parsed["flag"], false);
    EXPECT_TRUE(parsed["nothing"].is_null());
    EXPECT_EQ(parsed["list"].size(), 3u);
    EXPECT_EQ(parsed["list"][0]["a"], 1);
    EXPECT_TRUE(parsed["empty"].is_array() && parsed["empty"].empty());
}

} // namespace
} // namespace ledgora
