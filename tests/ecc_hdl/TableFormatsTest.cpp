// The formats the emitters keep in tables, which the compiler cannot hold
// against their values: every row's conversions must take exactly the
// values its printer fills it with, and a line printed as it is must hold no
// conversion that would come out as a stray "%".
#include "ecc_hdl/TableFormats.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The kinds of the values a printf format's conversions take, in the letters
// of ValueKind; "?" for a conversion the emitters have no business with.
// "%I64d" takes a 64-bit integer, as the output layer reads it.
std::string ConversionKinds(const char* format)
{
    std::string kinds;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        if (*++p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        for (bool precision = false;; precision = true) {
            if (*p == '*') {
                kinds += 'i';
                ++p;
            }
            while (*p >= '0' && *p <= '9')
                ++p;
            if (precision || *p != '.')
                break;
            ++p;
        }
        char length = ' ';
        if (std::strncmp(p, "ll", 2) == 0 || std::strncmp(p, "I64", 3) == 0) {
            length = 'L';
            p += *p == 'I' ? 3 : 2;
        } else if (*p == 'l') {
            length = 'l';
            ++p;
        } else if (*p == 'h') {
            p += p[1] == 'h' ? 2 : 1;
        }
        if (!*p) {
            kinds += '?';
            break;
        }
        if (std::strchr("dicuxXo", *p))
            kinds += length == ' ' ? 'i' : length;
        else if (*p == 's' && length == ' ')
            kinds += 's';
        else if (std::strchr("feEgG", *p) && length == ' ')
            kinds += 'f';
        else
            kinds += '?';
    }
    return kinds;
}

TEST(TableFormats, TheConversionReaderKnowsTheFormsTheEmittersUse)
{
    const struct {
        const char* format;
        const char* kinds;
    } cases[] = {
        {"  output[%d:%d] DATA_OUT; \n", "ii"},
        {"  parameter %-14s= %d;  \n", "si"},
        {"  wideXorInp(%d)(%2d) <= coded(%3d);\n", "iii"},
        {"DESDIR:%s%s\n", "ss"},
        {"100%% sure, %4.2E", "f"},
        {" -- %I64d \n", "L"},
        {"%lld|%ld|%" PRId64, "Lll"},
        {"%*d", "ii"},
        {"no conversion", ""},
        {"%n", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConversionKinds(c.format), c.kinds) << c.format;
}

TEST(TableFormats, EveryRowTakesTheValuesItsPrinterFillsItWith)
{
    const std::vector<TableFormat> tables[] = {
        StandAloneTableFormats(), RamRequestTableFormats(), FieldDumpTableFormats(),
        EncoderTableFormats(),    DecoderTableFormats(),
    };
    for (const std::vector<TableFormat>& table : tables) {
        EXPECT_FALSE(table.empty());
        for (const TableFormat& row : table) {
            SCOPED_TRACE(row.table + ": \"" + row.format + "\"");
            if (row.literal)
                EXPECT_EQ(std::strchr(row.format, '%'), nullptr);
            else
                EXPECT_EQ(ConversionKinds(row.format), row.values);
        }
    }
}

}  // namespace
