/*
 * Pins how SQL question marks become numbered dollar parameters.
 */
#include "storage/postgres_connection.h"

#include <gtest/gtest.h>

namespace ledgora::storage {
namespace {

TEST(PlaceholdersTest, NumbersQuestionMarksOutsideQuotes) {
    // The escape literal holds one backslash, which must not escape its closing quote, or the last
    // mark would stay unnumbered.
    EXPECT_EQ(
        numberPlaceholders("SELECT a FROM t WHERE b = ? AND c LIKE ? ESCAPE '\\' AND d = '?' AND e = ?"),
        "SELECT a FROM t WHERE b = $1 AND c LIKE $2 ESCAPE '\\' AND d = '?' AND e = $3");
    EXPECT_EQ(numberPlaceholders("SELECT \"odd?name\" FROM t"), "SELECT \"odd?name\" FROM t");
}

} // namespace
} // namespace ledgora::storage
