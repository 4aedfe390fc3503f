#include "codegen/Yaml.h"

#include "support/TempDir.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds one load's outcome, so a table case can compare the lines, levels and error text after the
// reader is gone.
struct Loaded {
    bool ok;
    std::vector<std::string> lines;
    std::vector<int> levels;
    std::string error;
};

Loaded LoadOf(const std::string& text)
{
    Yaml reader;
    const bool ok = reader.LoadText(text);
    // The vectors are returned as copies, because the reader is a local that ends with this
    // function.
    return {ok, reader.mLines, reader.mLevels, reader.Error()};
}

// A level is the rank of an indentation among the enclosing ones, not its width. In "other sizes",
// indent widths 0, 0, 1, 8, 1 give levels 0, 0, 1, 2, 1, the same as widths 0, 0, 2, 4, 2.
TEST(YamlTest, LevelsFollowTheOrderOfIndentationsNotTheirSize)
{
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> lines;
        std::vector<int> levels;
    } cases[] = {
        {"blanks", "Title\nBox\n  Alpha\n    Beta\n  Gamma\n", {"Title", "Box", "Alpha", "Beta", "Gamma"}, {0, 0, 1, 2, 1}},
        {"list markers", "- Title\n- Box\n  - Alpha\n    - Beta\n  - Gamma\n",
         {"Title", "Box", "Alpha", "Beta", "Gamma"}, {0, 0, 1, 2, 1}},
        {"other sizes", "Title\nBox\n Alpha\n        Beta\n Gamma", {"Title", "Box", "Alpha", "Beta", "Gamma"},
         {0, 0, 1, 2, 1}},
        {"a tab counts one", "T\nB\n\tA\n\t\tb\n", {"T", "B", "A", "b"}, {0, 0, 1, 2}},
        {"trailing blanks go", "T  \nB\t\n  A   \n", {"T", "B", "A"}, {0, 0, 1}},
        // A dash glued to the text goes too, and "- -x" loses both dashes.
        {"dashes", "T\n-x\n- -y\n- z-w\n", {"T", "x", "y", "z-w"}, {0, 0, 0, 0}},
        {"empty lines are skipped", "\n\nT\n\n  A\n\n", {"T", "A"}, {0, 1}},
        // Its blanks are all trailing: an empty text at level 0, which
        // closes every open level.
        {"blank-only line", "T\n  A\n   \n  B\n", {"T", "A", "", "B"}, {0, 1, 0, 1}},
        {"CR LF", "Title\r\nBox\r\n  Alpha\r\n\r\n    Beta\r\n  Gamma\r\n", {"Title", "Box", "Alpha", "Beta", "Gamma"},
         {0, 0, 1, 2, 1}},
        {"byte-order mark", "\xEF\xBB\xBFTitle\nBox\n", {"Title", "Box"}, {0, 0}},
        {"bytes above 0x7F are text", "T\n  \xC3\xA9t\xE9\xA0\n", {"T", "\xC3\xA9t\xE9\xA0"}, {0, 1}},
    };
    // Each case gets a fresh reader through LoadOf, so no cursor or level state carries from one
    // case to the next.
    for (const auto& c : cases) {
        const Loaded loaded = LoadOf(c.text);
        EXPECT_TRUE(loaded.ok) << c.name << ": " << loaded.error;
        EXPECT_EQ(loaded.lines, c.lines) << c.name;
        EXPECT_EQ(loaded.levels, c.levels) << c.name;
    }
}

// Builds a title followed by `levels` lines, each one blank deeper than the last. Nested(2) is
// "T\n x\n  x\n". Nested(59) therefore yields 60 lines on levels 0 to 59, while Nested(60) puts
// its 61st line on a 61st level.
std::string Nested(int levels)
{
    std::string text = "T\n";
    for (int i = 1; i <= levels; ++i)
        text += std::string(i, ' ') + "x\n";
    return text;
}

// The load ends at the line at fault, which the error names by its number
// in the description; the reason says what is wrong with its indentation.
// An indentation that matches no level is also traced as it always was.
TEST(YamlTest, AnIndentationThatIsWrongEndsTheLoadAtItsLine)
{
    // `kept` is how many lines survive before the fault, and `line` is what ErrorLine reports. An
    // empty `error` means the load succeeds, and a null `trace` means no trace line is expected.
    const struct {
        const char* name;
        std::string text;
        std::size_t kept;
        int line;
        const char* error;
        const char* trace;
    } cases[] = {
        {"between two levels", "T\nA\n  b\n    c\n   d\ne\n", 4, 5,
         "indented by 3, which matches no enclosing indentation (0, 2 or 4)",
         "codegen: Indent Failed to match on line 5 \"d\""},
        {"below the first level", "T\n  A\n b\n", 2, 3, "indented by 1, which matches no enclosing indentation (0 or 2)",
         "codegen: Indent Failed to match on line 3 \"b\""},
        // Empty and CR LF lines count: the number is the file's own line.
        {"real line number", "T\r\n\r\n\r\nA\r\n  b\r\n    c\r\n\r\n   - d\r\n", 4, 8,
         "indented by 3, which matches no enclosing indentation (0, 2 or 4)",
         "codegen: Indent Failed to match on line 8 \"d\""},
        {"sixty levels fit", Nested(59), 60, 0, "", nullptr},
        {"the 61st level does not", Nested(60), 60, 61, "nesting deeper than 60 levels",
         "codegen: Indent Failed to match on line 61 \"x\""},
        {"two hundred levels", Nested(200), 60, 61, "nesting deeper than 60 levels",
         "codegen: Indent Failed to match on line 61 \"x\""},
        // A tab and a blank both count one, so levels would not be what an
        // editor shows: the first indented line sets the kind.
        {"a tab among blanks", "T\nBox\n  W\n    Prompt\n\tNumber\nend\n", 4, 5,
         "indented with tabs, where line 3 indents with blanks", nullptr},
        {"a blank among tabs", "T\nBox\n\tW\n\t\tP\n\t N\n", 4, 5, "indented with blanks, where line 3 indents with tabs",
         nullptr},
        {"both in the first indented line", "T\nBox\n \tW\n", 2, 3, "indented with blanks and tabs", nullptr},
        {"a form feed among blanks", "T\n  A\n\fB\n", 2, 3, "indented with \"\\x0C\" bytes, where line 2 indents with blanks",
         nullptr},
    };
    for (const auto& c : cases) {
        // The capture is built inside the loop, so each case sees only the traces of its own load.
        TraceCapture traces({"codegen"});
        Yaml reader;
        const bool ok = reader.LoadText(c.text);
        // Success is expected exactly when the error text is empty, which of these cases holds
        // only for "sixty levels fit".
        EXPECT_EQ(ok, *c.error == '\0') << c.name;
        EXPECT_EQ(reader.Error(), c.error) << c.name;
        EXPECT_EQ(reader.ErrorLine(), c.line) << c.name;
        EXPECT_EQ(reader.mLines.size(), c.kept) << c.name;
        EXPECT_EQ(reader.mLevels.size(), c.kept) << c.name;
        // Only the unmatched-indentation and depth cases expect a trace; the tab and blank mixes
        // fail without one.
        EXPECT_EQ(traces.lines, c.trace ? std::vector<std::string>{c.trace} : std::vector<std::string>{}) << c.name;
    }
}

TEST(YamlTest, LoadReadsTheFileAndReportsOneThatCannotBeRead)
{
    TempDir dir;
    // CR LF endings in a file are stripped just as LoadText strips them.
    WriteWholeFile(dir / "page.Yaml", "Title\r\nBox\r\n  Alpha\r\n");
    Yaml reader;
    EXPECT_TRUE(reader.Load(dir / "page.Yaml"));
    EXPECT_EQ(reader.mLines, (std::vector<std::string>{"Title", "Box", "Alpha"}));

    Yaml missing;
    EXPECT_FALSE(missing.Load(dir / "absent.Yaml"));
    EXPECT_EQ(missing.Error(), "cannot be read");
    EXPECT_EQ(missing.LineCount(), 0);
    EXPECT_FALSE(missing.HasNext());
    // The "x" preset shows that Next clears its output when there is nothing to hand out, even
    // after a failed load.
    std::string out = "x";
    missing.Next(out);
    EXPECT_EQ(out, "");
}

TEST(YamlTest, CursorStartsAfterTheTitleAndHasNextWantsTwoLinesLeft)
{
    Yaml fresh;
    EXPECT_EQ(fresh.miCursor, 1);
    EXPECT_EQ(fresh.miLevel, 1);
    EXPECT_FALSE(fresh.HasNext());

    Yaml reader;
    ASSERT_TRUE(reader.LoadText("T\nA\nB\nC\nD\n"));
    EXPECT_EQ(reader.miCursor, 1);
    EXPECT_EQ(reader.miLevel, 1);
    reader.miCursor = 3;
    EXPECT_TRUE(reader.HasNext());
    reader.miCursor = 4;
    EXPECT_FALSE(reader.HasNext());
    EXPECT_FALSE(reader.MoreAtLevel());
    reader.Rewind();
    EXPECT_EQ(reader.miCursor, 1);
}

TEST(YamlTest, NextSkipsDeeperLinesOnly)
{
    Yaml reader;
    ASSERT_TRUE(reader.LoadText("T\n A\n  a\nBox\n  x\n"));
    std::string out;
    // At level 1, Next hands out "A" (level 1), then skips "a" (level 2, deeper) and stops at
    // "Box" (level 0).
    reader.Next(out);
    EXPECT_EQ(out, "A");
    reader.Next(out);
    EXPECT_EQ(out, "Box");
    // Raising the level to 2 is what lets the level-1 line "x" be handed out.
    reader.AddLevel(+1);
    EXPECT_EQ(reader.miLevel, 2);
    reader.Next(out);
    EXPECT_EQ(out, "x");
    // At the end: empty texts, and the cursor stays.
    reader.Next(out);
    EXPECT_EQ(out, "");
    reader.GetValue("Units:", out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(reader.miCursor, reader.LineCount());
}

// Levels here are T 0, Box 0, A 1, B 1, Next 0 and Last 0.
TEST(YamlTest, MoreAtLevelLooksAtTheLevelOfTheLineAtTheCursor)
{
    Yaml reader;
    ASSERT_TRUE(reader.LoadText("T\nBox\n  A\n  B\nNext\nLast\n"));
    std::string out;
    reader.Next(out);
    // After "Box" is handed out, the cursor is on "A", whose level 1 matches miLevel 1.
    EXPECT_TRUE(reader.MoreAtLevel());
    reader.Next(out);
    reader.Next(out);
    EXPECT_EQ(out, "B");
    // The cursor is now on "Next", at level 0, against miLevel 1. After AddLevel(-1), the
    // comparison becomes 0 against 0 and MoreAtLevel holds.
    EXPECT_FALSE(reader.MoreAtLevel());
    reader.AddLevel(-1);
    EXPECT_TRUE(reader.MoreAtLevel());
}

// Refusals name the line as an editor shows it: empty lines count, CR LF
// ends are one line end.
TEST(YamlTest, LineNumberIsTheFilesLineOfWhatWasHandedOutLast)
{
    Yaml reader;
    ASSERT_TRUE(reader.LoadText("T\r\n\r\nBox\r\n\r\n  A\r\n    deep\r\n  Default: 4\r\nend\r\n"));
    // Nothing has been handed out yet, so the number is 0.
    EXPECT_EQ(reader.LineNumber(), 0);
    std::string out;
    reader.Next(out);
    EXPECT_EQ(reader.LineNumber(), 3);
    reader.Next(out);
    EXPECT_EQ(reader.LineNumber(), 5);
    reader.GetValue("Units:", out);  // not there: nothing handed out
    EXPECT_EQ(reader.LineNumber(), 5);
    reader.GetValue("Default:", out);  // past the deeper line
    EXPECT_EQ(reader.LineNumber(), 7);
    reader.Next(out);
    reader.Next(out);  // at the end: nothing handed out
    EXPECT_EQ(out, "");
    EXPECT_EQ(reader.LineNumber(), 8);
}

TEST(YamlTest, GetValueReadsOnlyTheKeyAtTheCursor)
{
    const struct {
        const char* name;
        const char* line;
        const char* key;
        const char* value;
        // `advances` means the cursor moved past the key line, from 1 to 2. A key that does not
        // match leaves the cursor at 1.
        bool advances;
    } cases[] = {
        {"key and value", "Units: bits per word", "Units:", "bits per word", true},
        {"other key", "Default: 3", "Units:", "", false},
        {"key alone", "Units:", "Units:", "", true},
        {"case matters", "units: x", "Units:", "", false},
        {"only the start counts", "Number Units: x", "Units:", "", false},
    };
    for (const auto& c : cases) {
        Yaml reader;
        // The tested line sits at index 1, followed by "after", so an empty value comes from the
        // key check and not from running out of lines.
        ASSERT_TRUE(reader.LoadText(std::string("T\n  ") + c.line + "\n  after\n"));
        // The preset proves that GetValue clears its output on a key that does not match.
        std::string out = "stale";
        reader.GetValue(c.key, out);
        EXPECT_EQ(out, c.value) << c.name;
        EXPECT_EQ(reader.miCursor, c.advances ? 2 : 1) << c.name;
    }

    // Deeper lines before the key are skipped first.
    Yaml reader;
    ASSERT_TRUE(reader.LoadText("T\n  Type\n    item\n  Default: 4\n"));
    std::string out;
    // Next hands out "Type" and leaves the cursor on the deeper line "item", which GetValue must
    // pass before it can read "Default: 4".
    reader.Next(out);
    reader.GetValue("Default:", out);
    EXPECT_EQ(out, "4");
}

}  // namespace
