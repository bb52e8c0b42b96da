// The strict member readers every reply record is built from.
#include "core/net/JsonDecode.h"

#include <gtest/gtest.h>

using decode::Json;

namespace {

struct Item {
    qint64 id = 0;
    static Item fromJson(const Json& j) { return {decode::optInt(j, "id").value_or(0)}; }
};

} // namespace

TEST(JsonDecode, IntegerMeansAJsonIntegerOnly) {
    struct Case {
        const char* body;
        std::optional<qint64> value; // nullopt with ok: empty
        bool ok;
    } cases[] = {
        {R"({"n":12})", 12, true},
        {R"({"n":-3})", -3, true},
        {R"({"n":9007199254740991})", 9007199254740991LL, true},
        {R"({"n":null})", std::nullopt, true},
        {R"({})", std::nullopt, true},
        {R"({"n":12.0})", std::nullopt, false},
        {R"({"n":12.5})", std::nullopt, false},
        {R"({"n":1e3})", std::nullopt, false},
        {R"({"n":"12"})", std::nullopt, false},
        {R"({"n":true})", std::nullopt, false},
        {R"({"n":18446744073709551615})", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const Json j = Json::parse(c.body);
        if (c.ok)
            EXPECT_EQ(decode::optInt(j, "n"), c.value) << c.body;
        else
            EXPECT_THROW(decode::optInt(j, "n"), DecodeError) << c.body;
    }
}

TEST(JsonDecode, StringsAndBooleansRejectOtherTypes) {
    const Json j = Json::parse(R"({"s":"سلام","b":false,"n":5,"z":null})");
    EXPECT_EQ(decode::optString(j, "s"), QString::fromUtf8("سلام"));
    EXPECT_EQ(decode::optBool(j, "b"), false);
    EXPECT_EQ(decode::optString(j, "z"), std::nullopt);
    EXPECT_EQ(decode::optBool(j, "missing"), std::nullopt);
    EXPECT_THROW(decode::optString(j, "n"), DecodeError);
    EXPECT_THROW(decode::optBool(j, "s"), DecodeError);
    EXPECT_THROW(decode::optBool(j, "n"), DecodeError);
}

TEST(JsonDecode, ListsAndObjects) {
    EXPECT_EQ(decode::optList<Item>(Json::parse(R"({"l":[]})"), "l")->size(), 0u);
    EXPECT_FALSE(decode::optList<Item>(Json::parse(R"({})"), "l").has_value());
    EXPECT_FALSE(decode::optList<Item>(Json::parse(R"({"l":null})"), "l").has_value());
    const auto two = decode::optList<Item>(Json::parse(R"({"l":[{"id":2},{"id":1,"extra":[1]}]})"), "l");
    ASSERT_TRUE(two);
    EXPECT_EQ((*two)[0].id, 2);
    EXPECT_EQ((*two)[1].id, 1);
    for (const char* bad : {R"({"l":[1]})", R"({"l":[null]})", R"({"l":{"id":1}})", R"({"l":[{"id":"1"}]})"})
        EXPECT_THROW(decode::optList<Item>(Json::parse(bad), "l"), DecodeError) << bad;
    EXPECT_EQ(decode::optObject<Item>(Json::parse(R"({"o":{"id":4}})"), "o")->id, 4);
    EXPECT_THROW(decode::optObject<Item>(Json::parse(R"({"o":[{"id":4}]})"), "o"), DecodeError);
}

TEST(JsonDecode, NullOnlyMembers) {
    EXPECT_NO_THROW(decode::nullOnly(Json::parse(R"({})"), "id_money"));
    EXPECT_NO_THROW(decode::nullOnly(Json::parse(R"({"id_money":null})"), "id_money"));
    for (const char* bad : {R"({"id_money":0})", R"({"id_money":""})", R"({"id_money":{}})"})
        EXPECT_THROW(decode::nullOnly(Json::parse(bad), "id_money"), DecodeError) << bad;
}
