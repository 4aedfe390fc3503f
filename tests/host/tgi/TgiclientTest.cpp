/*
 * Checks four helpers of the client layer against tables of inputs and expected outputs: parsing
 * an integer, splitting on a set of separator characters, writing a four-field identifier, and
 * iterating a list handle over a SOAP string array. Each table case names its input when it fails.
 */
#include "host/tgi/Tgiclient.h"

#include "soapStub.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

namespace {

TEST(TgiclientTest, StringToInt)
{
    // The cases show what the parser does. It skips leading spaces, takes a sign, and stops at the
    // first non-digit. It gives 0 when no digit follows, but INT_MAX for an empty string. It
    // clamps to the int range, so "2147483648", one past INT_MAX, still gives INT_MAX.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"", INT_MAX},       {"42", 42},          {" 7", 7},
        {"12abc", 12},       {"-3", -3},          {"abc", 0},
        {"+5", 5},           {"   ", 0},          {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"-99999999999999999999x", INT_MIN},
        // Read on without a limit, these would wrap round past 64 bits to 1.
        {"18446744073709551617", INT_MAX}, {"-18446744073709551617", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TgiStringToInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(TgiclientTest, SplitDropsEmptyPiecesAndAppends)
{
    // Separators that touch each other or sit at either end add no empty items, so ";a;;b;" gives
    // only a and b.
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"a;b", {"a", "b"}}, {";a;;b;", {"a", "b"}}, {"", {}}, {";;", {}}, {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> items;
        TgiSplit(c.text, ";", items);
        EXPECT_EQ(items, c.items) << c.text;
    }
    // Each character of the separator string splits, and items already in the vector stay ahead of
    // the new ones.
    std::vector<std::string> items = {"kept"};
    TgiSplit("x,y;z", ",;", items);
    EXPECT_EQ(items, (std::vector<std::string>{"kept", "x", "y", "z"}));
}

TEST(TgiclientTest, VlnvIdEndsEachFieldWithAColon)
{
    // Every field, the last included, is followed by a colon, and a colon inside a field is
    // written as it stands.
    const struct {
        Vlnv vlnv;
        const char* text;
    } cases[] = {
        {Vlnv("", "", "", ""), "::::"},
        {Vlnv("Havik", "Plomtrax", "hvkgeno", "1.0"), "Havik:Plomtrax:hvkgeno:1.0:"},
        {Vlnv("a:b", "l", "n", "v"), "a:b:l:n:v:"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        WriteVlnvId(out, c.vlnv);
        EXPECT_EQ(out.str(), c.text);
    }
}

TEST(TgiclientTest, ListHandlesIterateTheirItems)
{
    EXPECT_EQ(TgiStringList().begin(), TgiStringList().end());

    // A handle over a zero-size array gives an empty range, like a default-built handle.
    soapStringArrayType none;
    none.__ptr = nullptr;
    none.__size = 0;
    TgiStringList empty(&none);
    EXPECT_EQ(empty.begin(), empty.end());

    std::string a = "a", c = "c";
    // A null entry comes out as an empty string and does not end the iteration, so three entries
    // give three strings.
    std::string* items[] = {&a, nullptr, &c};
    soapStringArrayType array;
    array.__ptr = items;
    array.__size = 3;
    TgiStringList list(&array);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"a", "", "c"}));
}

} // namespace
