// Style runs as data: boundaries and styles from styled texts and
// selections, and the pieces each line is drawn in. No pixels.
#include "framework/widgets/StyledRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Test texts write the marker as "~": "HAL~3T" is "HAL", not sign, "3T".
wxString Styled(const std::string& text)
{
    wxString styled;
    for (char c : text)
        styled << (c == '~' ? wxUniChar(kStyleMarker) : wxUniChar(c));
    return styled;
}

struct RunCase {
    const char* name;
    const char* styled;
    int selStart, selEnd;  // -1, -1 for none
    std::vector<int> positions;
    std::vector<int> styles;
};

const RunCase kRunCases[] = {
    {"plain text", "HALT", -1, -1, {-1, 10004}, {0, 0}},
    {"plain text with 2 to 4 selected", "HALT", 2, 4, {-1, 0, 2, 10004}, {0, 1, 0, 0}},
    {"style 3 before the fourth character", "ABC~3DEF", -1, -1, {-1, 2, 10008}, {0, 3, 0}},
    {"a final marker is no marker", "AB~", -1, -1, {-1, 10003}, {0, 0}},
    {"a not sign without a style digit is text", "A~5B", -1, -1, {-1, 10004}, {0, 0}},
    {"two markers", "~2AB~0CD", -1, -1, {-1, -1, 1, 10008}, {0, 2, 0, 0}},
    // The selection ends at its last character: "L" stays black, "T" red.
    {"selection ending before a styled piece", "HAL~3T", 2, 3, {-1, 0, 1, 2, 10006}, {0, 1, 0, 3, 0}},
    // A boundary inside the selection goes; its style resumes after it.
    {"selection over a style change", "AB~3CDE", 2, 5, {-1, 0, 3, 10007}, {0, 1, 3, 0}},
    {"selection from the first position", "HALT", 1, 3, {-1, -1, 1, 10004}, {0, 1, 0, 0}},
    {"an empty selection changes nothing", "HALT", 3, 3, {-1, 10004}, {0, 0}},
};

TEST(StyledRunsTest, BoundariesAndStylesFromStyledTextAndSelection)
{
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        StyledRunList base, shown;
        ParseStyleRuns(Styled(c.styled), base);
        ApplySelectionRun(base, c.selStart, c.selEnd, shown);
        EXPECT_EQ(shown.mPositions, c.positions);
        EXPECT_EQ(shown.mStyles, c.styles);
        // The base runs keep no trace of the selection.
        StyledRunList again;
        ParseStyleRuns(Styled(c.styled), again);
        EXPECT_EQ(base.mPositions, again.mPositions);
    }
}

// The pieces of one line of a text, as "style:text".
std::vector<std::string> LinePieces(const StyledRunList& runs, const wxString& text, int lineStart, int lineEnd)
{
    StyledRunList line;
    line.mPositions = runs.mPositions;
    line.mStyles = runs.mStyles;
    line.miLineStart = lineStart;
    line.SetLine(text.Mid(lineStart, lineEnd - lineStart));
    line.SeekLineStart();
    std::vector<std::string> pieces;
    while (line.NextRun())
        pieces.push_back(std::to_string(line.mStyles[line.miRun]) + ":" + line.RunText().utf8_string());
    return pieces;
}

TEST(StyledRunsTest, LinesAreDrawnInTheirOwnPiecesOfTheRuns)
{
    StyledRunList base, shown;
    ParseStyleRuns("HALT", base);
    ApplySelectionRun(base, 2, 4, shown);
    EXPECT_EQ(LinePieces(shown, "HALT", 0, 4), (std::vector<std::string>{"0:H", "1:AL", "0:T"}));

    // A selection over a line feed is cut at the line's end and goes on at
    // the start of the next line.
    const wxString text = "AB\nCD\nEF";
    ParseStyleRuns(text, base);
    ApplySelectionRun(base, 2, 5, shown);
    EXPECT_EQ(LinePieces(shown, text, 0, 2), (std::vector<std::string>{"0:A", "1:B"}));
    EXPECT_EQ(LinePieces(shown, text, 3, 5), (std::vector<std::string>{"1:C", "0:D"}));
    EXPECT_EQ(LinePieces(shown, text, 6, 8), (std::vector<std::string>{"0:EF"}));

    // An empty line has no pieces at all.
    EXPECT_TRUE(LinePieces(shown, "A\n\nB", 2, 2).empty());

    // A styled piece that starts on a later line.
    const wxString plain = "AB\nCDE";
    ParseStyleRuns(Styled("AB\nC~4DE"), base);
    EXPECT_EQ(LinePieces(base, plain, 3, 6), (std::vector<std::string>{"0:C", "4:DE"}));
}

TEST(StyledRunsTest, InsertRunPutsAPieceAfterTheFirstBoundary)
{
    StyledRunList runs;
    ParseStyleRuns("HALT", runs);
    runs.InsertRun(0, 2, 4);
    EXPECT_EQ(runs.mPositions, (std::vector<int>{-1, 0, 2, 10004}));
    EXPECT_EQ(runs.mStyles, (std::vector<int>{0, 4, 0, 0}));
}

TEST(StyledRunsTest, CaretIsDrawnLeftOfItsPlaceByCharacterWidth)
{
    EXPECT_EQ(CaretOffset(7), 2);
    EXPECT_EQ(CaretOffset(8), 2);
    EXPECT_EQ(CaretOffset(9), 5);
    EXPECT_EQ(CaretOffset(12), 5);
}

TEST(StyledRunsTest, ColourTablesByStyle)
{
    EXPECT_EQ(gRunForeground[1], wxColour(200, 200, 200));
    EXPECT_EQ(gRunBackground[1], wxColour(50, 50, 50));
    EXPECT_EQ(gRunForeground[3], wxColour(255, 0, 0));
    EXPECT_EQ(gRunForeground[4], wxColour(0, 150, 60));
    EXPECT_EQ(gRunDimForeground[4], wxColour(160, 255, 220));
    EXPECT_EQ(gRunDimBackground[1], wxColour(192, 192, 192));
}

}  // namespace
