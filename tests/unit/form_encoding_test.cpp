/*
 * Checks that a space in a form field becomes a plus sign.
 */
#include "core/net/FormEncoding.h"

#include <gtest/gtest.h>

TEST(FormEncoding, Placeholder) { EXPECT_EQ(backend::encodeFields({{"a", "b c"}}), "a=b+c"); }
