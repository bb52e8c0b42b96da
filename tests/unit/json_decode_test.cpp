// The strict member readers every reply record is built from.
#include "core/net/JsonDecode.h"
#include "core/net/ReplyBody.h"

#include <gtest/gtest.h>

namespace {

// The smallest record the list and object readers can build. A missing or null id becomes 0, while
// an id of another type throws out of fromJson and so fails the whole list or object around it.
struct Item {
    qint64 id = 0;
    static Item fromJson(decode::Object j) { return {decode::optInt(j, "id").value_or(0)}; }
};

// A parsed object the readers take as it is, as they take a record's object.
struct Json {
    // The document stays with its Json. A temporary passed straight to a reader lives until the
    // full expression ends, so the reader is done with it by then.
    backend::ReplyDocument document;
    static Json parse(std::string_view text) { return {backend::parseJsonObject(text)}; }
    // Implicit on purpose of use: the readers can be handed a Json directly, without naming its
    // document.
    operator decode::Members() const { return document.object(); }
};

} // namespace

TEST(JsonDecode, IntegerMeansAJsonIntegerOnly) {
    struct Case {
        const char* body;
        // Not looked at when ok is false, where the reader has to throw.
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
        // A missing member and a null one both read as empty. What counts is how a number is
        // written, not its value: 12.0 and 1e3 are whole but refused. 18446744073709551615 is
        // written as an integer, yet lies beyond qint64 and is refused too.
        if (c.ok)
            EXPECT_EQ(decode::optInt(j, "n"), c.value) << c.body;
        else
            EXPECT_THROW(decode::optInt(j, "n"), DecodeError) << c.body;
    }
}

TEST(JsonDecode, StringsAndBooleansRejectOtherTypes) {
    const Json j = Json::parse(R"({"s":"سلام","b":false,"n":5,"z":null})");
    EXPECT_EQ(decode::optString(j, "s"), QString::fromUtf8("سلام"));
    // The optional must hold false: an empty one would not compare equal to false, so a present
    // false and an absent member stay apart.
    EXPECT_EQ(decode::optBool(j, "b"), false);
    EXPECT_EQ(decode::optString(j, "z"), std::nullopt);
    EXPECT_EQ(decode::optBool(j, "missing"), std::nullopt);
    EXPECT_THROW(decode::optString(j, "n"), DecodeError);
    EXPECT_THROW(decode::optBool(j, "s"), DecodeError);
    // No conversion by truth value: 5 is not taken as true.
    EXPECT_THROW(decode::optBool(j, "n"), DecodeError);
}

TEST(JsonDecode, ListsAndObjects) {
    // An empty list is a present value of size 0, unlike the missing and null lists below, which
    // give no list at all.
    EXPECT_EQ(decode::optList<Item>(Json::parse(R"({"l":[]})"), "l")->size(), 0u);
    EXPECT_FALSE(decode::optList<Item>(Json::parse(R"({})"), "l").has_value());
    EXPECT_FALSE(decode::optList<Item>(Json::parse(R"({"l":null})"), "l").has_value());
    // Members that the record does not read, such as "extra", are ignored, and the order of the
    // reply is kept: 2 before 1.
    const auto two = decode::optList<Item>(Json::parse(R"({"l":[{"id":2},{"id":1,"extra":[1]}]})"), "l");
    ASSERT_TRUE(two);
    EXPECT_EQ((*two)[0].id, 2);
    EXPECT_EQ((*two)[1].id, 1);
    // One bad element spoils the list instead of being skipped: a number, a null, or a record
    // whose id is a string. An object in place of the list is refused as well.
    for (const char* bad : {R"({"l":[1]})", R"({"l":[null]})", R"({"l":{"id":1}})", R"({"l":[{"id":"1"}]})"})
        EXPECT_THROW(decode::optList<Item>(Json::parse(bad), "l"), DecodeError) << bad;
    EXPECT_EQ(decode::optObject<Item>(Json::parse(R"({"o":{"id":4}})"), "o")->id, 4);
    EXPECT_THROW(decode::optObject<Item>(Json::parse(R"({"o":[{"id":4}]})"), "o"), DecodeError);
}

TEST(JsonDecode, NullOnlyMembers) {
    EXPECT_NO_THROW(decode::nullOnly(Json::parse(R"({})"), "id_money"));
    EXPECT_NO_THROW(decode::nullOnly(Json::parse(R"({"id_money":null})"), "id_money"));
    // Values that look empty are still values: 0, "" and {} are refused just as any other content
    // would be.
    for (const char* bad : {R"({"id_money":0})", R"({"id_money":""})", R"({"id_money":{}})"})
        EXPECT_THROW(decode::nullOnly(Json::parse(bad), "id_money"), DecodeError) << bad;
}

TEST(JsonDecode, TheParseLeavesTypesToTheReaders) {
    // WrongType means that the parse succeeds and optInt() throws DecodeError; NotJson means that
    // the parse itself throws BackendError.
    enum Outcome { Reads, WrongType, NotJson };
    struct Case {
        const char* body;
        std::optional<qint64> n;
        Outcome outcome;
    } cases[] = {
        // Beyond 64 bits a number is still a number: not an integer where one is named, ignored where not.
        {R"({"n":1,"x":18446744073709551616,"y":[-99999999999999999999]})", 1, Reads},
        {R"({"n":18446744073709551616})", std::nullopt, WrongType},
        {R"({"n":-9223372036854775809})", std::nullopt, WrongType},
        {R"({"n":-9223372036854775808})", std::numeric_limits<qint64>::min(), Reads},
        {R"({"s":"18446744073709551616 \"99999999999999999999\"","n":2})", 2, Reads},
        {R"({"n":1e400})", std::nullopt, NotJson},
        {R"({"n":012})", std::nullopt, NotJson},
        {R"({"n":3,"x":00000000000000000000001})", std::nullopt, NotJson},
        {"\xEF\xBB\xBF{\"n\":3}", 3, Reads},
        // Where a key is repeated, the last one counts.
        {R"({"n":"x","n":4})", 4, Reads},
        {R"({"n":4,"n":null})", std::nullopt, Reads},
    };
    // The limits sit one apart: -9223372036854775808 is the lowest qint64 and reads, one less is a
    // WrongType. An integer too large for 64 bits still parses, but 1e400, beyond the range of a
    // double, fails the parse, as do numbers with leading zeros such as 012.
    for (const auto& c : cases) {
        // The parse belongs inside the try, because the NotJson rows throw from there and not from
        // the reader.
        try {
            const Json j = Json::parse(c.body);
            if (c.outcome == WrongType)
                EXPECT_THROW(decode::optInt(j, "n"), DecodeError) << c.body;
            else
                EXPECT_EQ(decode::optInt(j, "n"), c.n) << c.body;
            // Reached when the parse went through, so a NotJson row that is accepted by mistake
            // fails here.
            EXPECT_NE(c.outcome, NotJson) << c.body;
        } catch (const BackendError& e) {
            // The other direction: a row expected to parse that throws BackendError fails here,
            // with the error's own message.
            EXPECT_EQ(c.outcome, NotJson) << c.body << ": " << e.what();
            EXPECT_EQ(e.kind(), BackendError::Kind::NotJson) << c.body;
        }
    }
}
