/*
 * Checks decodeFormFields on form-encoded text: what it decodes, which malformed input makes it
 * return nothing, and which oddities it lets pass.
 */
#include "form_fields.h"

#include <gtest/gtest.h>

namespace ledgora {
namespace {

// Looking up an absent name gives an empty string, the same as "empty=" or "bare", so only has()
// tells them apart. all() keeps both "name" pieces, hence six.
TEST(FormFieldsTest, DecodesFormEncodingInOrder) {
    const auto fields =
        decodeFormFields("name=%D8%A3%D8%AD%D9%85%D8%AF+%D8%B9%D9%84%D9%8A&phone=0100&empty=&bare"
                         "&name=second&sym=%27%3B+DROP+TABLE+x%3B--%25%26%3D%2B");
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["name"], "أحمد علي"); // the first of two values
    EXPECT_EQ((*fields)["phone"], "0100");
    EXPECT_EQ((*fields)["empty"], "");
    EXPECT_TRUE(fields->has("bare"));
    EXPECT_EQ((*fields)["bare"], "");
    EXPECT_EQ((*fields)["sym"], "'; DROP TABLE x;--%&=+");
    EXPECT_EQ((*fields)["absent"], "");
    EXPECT_FALSE(fields->has("absent"));
    EXPECT_EQ(fields->all().size(), 6u);
}

// One bad escape or byte sequence, in a key or a value, refuses the whole text.
TEST(FormFieldsTest, RefusesMalformedInput) {
    const char* malformed[] = {
        "a=%",         // cut escape
        "a=%4",        // cut escape
        "a=%zz",       // not hex
        "a=%00",       // NUL
        "a=%C3%28",    // invalid UTF-8
        "a=%C0%AF",    // overlong
        "a=%ED%A0%80", // surrogate
        "%FF=1",       // invalid key
    };
    for (const char* text : malformed)
        EXPECT_FALSE(decodeFormFields(text)) << text;
}

// The empty pieces around the ampersands are dropped, leaving one field.
TEST(FormFieldsTest, AcceptsEmptyPiecesAndFourByteCharacters) {
    const auto fields = decodeFormFields("&&a=%F0%9F%98%80&&");
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["a"], "\xF0\x9F\x98\x80");
    EXPECT_EQ(fields->all().size(), 1u);
}

} // namespace
} // namespace ledgora
