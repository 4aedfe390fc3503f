/*
 * Checks the shared pictures that LoadBitmaps fills, and which of them BoxIconFor picks for a
 * message-box style.
 */
#include "framework/widgets/SharedBitmaps.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedBitmapsTest, EveryPictureHasItsSizeAndATransparentBackground)
{
    // The globals must be loaded before they are read; the icon test below compares addresses
    // only, so it does not load them.
    LoadBitmaps();
    const struct {
        const wxBitmap& bitmap;
        int width, height;
    } cases[] = {
        {gBmpMarkError, 20, 20}, {gBmpMarkOther, 20, 20},   {gBmpBoxError, 41, 43}, {gBmpBoxWarning, 44, 43},
        {gBmpBoxQuestion, 41, 43}, {gBmpBoxInfo, 43, 41}, {gBmpLineNote, 13, 13},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.bitmap.IsOk());
        EXPECT_EQ(c.bitmap.GetWidth(), c.width);
        EXPECT_EQ(c.bitmap.GetHeight(), c.height);
        const wxImage image = c.bitmap.ConvertToImage();
        EXPECT_TRUE(image.HasMask() || image.HasAlpha()) << c.width << "x" << c.height;
        EXPECT_TRUE(image.IsTransparent(0, 0)) << "corner of " << c.width << "x" << c.height;
        // Integer halves pick the centre pixel, e.g. (20, 21) for the 41x43 box.
        EXPECT_FALSE(image.IsTransparent(c.width / 2, c.height / 2)) << "centre of " << c.width << "x" << c.height;
    }
}

// The cases fix the order question, information, exclamation, hand; a style with none of these
// bits gets no icon.
TEST(SharedBitmapsTest, MessageBoxIconByPriority)
{
    const struct {
        long style;
        const wxBitmap* icon;
    } cases[] = {
        {0, nullptr},
        {wxOK, nullptr},
        {wxICON_HAND, &gBmpBoxError},
        {wxICON_EXCLAMATION | wxOK, &gBmpBoxWarning},
        {wxICON_EXCLAMATION | wxICON_INFORMATION, &gBmpBoxInfo},
        {wxICON_HAND | wxICON_QUESTION, &gBmpBoxQuestion},
        {wxICON_HAND | wxICON_EXCLAMATION, &gBmpBoxWarning},
        {wxICON_QUESTION | wxICON_INFORMATION, &gBmpBoxQuestion},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxIconFor(c.style), c.icon) << std::hex << c.style;
}

}  // namespace
