/*
 * Checks that TextWidth is zero for no text and grows with the text's length.
 */
#include "framework/widgets/TextWidth.h"

#include <gtest/gtest.h>

namespace {

TEST(TextWidthTest, GrowsWithTheText)
{
    EXPECT_EQ(TextWidth(""), 0);
    const int one = TextWidth("W");
    EXPECT_GT(one, 0);
    EXPECT_GT(TextWidth("WWWW"), 3 * one);
    EXPECT_GT(TextWidth("Größe"), 0);
}

}  // namespace
