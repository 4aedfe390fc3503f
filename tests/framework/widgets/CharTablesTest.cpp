/*
 * Checks the byte class tables and the text helpers built on them, plus whole-file reading and
 * writing. The fixture fills the tables with InitCharTables before every test, and each byte case
 * checks that the lookup functions agree with the global arrays they stand for.
 */
#include "framework/widgets/CharTables.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class CharTablesTest : public testing::Test {
protected:
    void SetUp() override { InitCharTables(); }
};

// Each byte has one class number in each table, and the tables differ on some bytes: 0xA3 and 0xF7
// are 2 for tokens but 1 for identifiers, and the zero byte is 0 and 4.
TEST_F(CharTablesTest, ClassesOfBytes)
{
    const struct {
        unsigned char ch;
        int token, ident;
    } cases[] = {
        {'_', 2, 2}, {'5', 3, 2}, {' ', 0, 0},    {'\t', 0, 0},   {'.', 1, 1},   {0xE9, 2, 2},
        {0xA3, 2, 1}, {0xF7, 2, 1}, {0, 0, 4},    {'a', 2, 2},    {'Z', 2, 2},   {'\n', 0, 0},
        {0x01, 1, 1}, {0x7F, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TokenClassOf(c.ch), c.token) << int(c.ch);
        EXPECT_EQ(IdentClassOf(c.ch), c.ident) << int(c.ch);
        EXPECT_EQ(gCharTokenClass[c.ch], c.token) << int(c.ch);
        EXPECT_EQ(gCharIdentClass[c.ch], c.ident) << int(c.ch);
    }
    // The sizes of the two character lists are pinned, so adding or removing an entry breaks this
    // test.
    EXPECT_EQ(gAccentedChars.size(), 30u);
    EXPECT_EQ(gPunctuationChars.size(), 34u);
}

TEST_F(CharTablesTest, LineEndsAndBlanking)
{
    std::vector<int> lineEnds;
    // Only 10 and 13, line feed and carriage return, are marked as line ends among all 256
    // entries.
    for (int i = 0; i < 256; ++i)
        if (!gCharNotLineEnd[i])
            lineEnds.push_back(i);
    EXPECT_EQ(lineEnds, (std::vector<int>{10, 13}));

    std::string text = "a\tb\r\nc d";
    // Each tab, CR and LF becomes a space in place, and the call returns 8, the length of the
    // text.
    EXPECT_EQ(BlankWhitespace(text), 8);
    EXPECT_EQ(text, "a b  c d");
}

// The empty string passes all four predicates; "1e5" counts as an identifier despite its leading
// digit, and IsNumber accepts the sign, comma and dot of "-1,5.0" but not a letter.
TEST_F(CharTablesTest, TextPredicates)
{
    const struct {
        const char* text;
        bool identifier, number, alpha, whitespace;
    } cases[] = {
        {"", true, true, true, true},
        {"RAM_DEPTH2", true, false, false, false},
        {"-1,5.0", false, true, false, false},
        {"1e5", true, false, false, false},
        {"Width", true, false, true, false},
        {" \t\r\n", false, false, false, true},
        {"a b", false, false, false, false},
        {"\xE9", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsIdentifier(c.text), c.identifier) << c.text;
        EXPECT_EQ(IsNumber(c.text), c.number) << c.text;
        EXPECT_EQ(IsAlpha(c.text), c.alpha) << c.text;
        EXPECT_EQ(IsWhitespace(c.text), c.whitespace) << c.text;
    }
    EXPECT_EQ(IdentCharOrDot('x'), 'x');
    EXPECT_EQ(IdentCharOrDot('_'), '_');
    // Anything that is no identifier character, the zero byte included, maps to a dot.
    EXPECT_EQ(IdentCharOrDot('-'), '.');
    EXPECT_EQ(IdentCharOrDot('\0'), '.');
}

// The result is not symmetric: "RAM_DEPTH" against "RAM" holds while "RAM" against "RAM_DEPTH"
// does not, and a second text that starts with a space matches.
TEST_F(CharTablesTest, SameIdentifierPrefix)
{
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"RAM_DEPTH", "RAM_DEPTH=8", true}, {"RAM", "RAM_DEPTH", false}, {"RAM_DEPTH", " RAM", true},
        {"RAM_DEPTH", "RAM", true},         {"ROM", "RAM", false},       {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameIdentifierPrefix(c.a, c.b), c.same) << c.a << " / " << c.b;

    const char* text = "abc";
    EXPECT_TRUE(SameIdentifierPrefix(text, text));
    // A null first text gives false.
    EXPECT_FALSE(SameIdentifierPrefix(nullptr, "abc"));
    const std::string longName(120, 'x');
    EXPECT_FALSE(SameIdentifierPrefix(longName.c_str(), (longName + "y").c_str()));
}

TEST_F(CharTablesTest, CamelToUpperSnake)
{
    // Each capital after the first character gets an underscore before it, so a run of capitals
    // splits letter by letter and an existing underscore before a capital doubles; digits stay
    // with their word.
    const std::pair<const char*, const char*> cases[] = {
        {"DatWidth", "DAT_WIDTH"}, {"RAMDepth", "R_A_M_DEPTH"}, {"Dat_Width", "DAT__WIDTH"},
        {"width", "WIDTH"},        {"", ""},                    {"scrubOn2", "SCRUB_ON2"},
    };
    for (const auto& [camel, snake] : cases)
        EXPECT_EQ(CamelToUpperSnake(camel), snake) << camel;
}

// Files are handled as raw bytes: the CR LF, the embedded zero byte and the byte above 127 survive
// the round trip unchanged.
TEST_F(CharTablesTest, WholeFileReadAndWrite)
{
    TempDir dir;
    const std::string path = dir / "Trial.gen";
    // The length 19 is passed so the string keeps its embedded zero byte instead of ending there.
    const std::string bytes = std::string("OUTFORMAT:VHDL\r\n\0x\xE9", 19);
    WriteFileText(path, bytes);
    EXPECT_EQ(ReadWholeFile(path), bytes);
    EXPECT_EQ(ReadFileText(path), bytes);

    WriteFileText(path, "short");
    EXPECT_EQ(ReadFileText(path), "short") << "a shorter text truncates the file";

    // A missing file reads as empty, and writing into a folder that does not exist creates nothing
    // and throws nothing.
    EXPECT_EQ(ReadFileText(dir / "missing.txt"), "");
    WriteFileText(dir / "no/such/folder/x.txt", "text");
    EXPECT_EQ(ReadFileText(dir / "no/such/folder/x.txt"), "");
}

}  // namespace
