/*
 * Turns a styled text into ascending run boundaries with one style each, and walks one line
 * through them so each run's text can be drawn in its style's colours. ApplySelectionRun makes a
 * copy of those runs with the selection cut in as style 1. To walk a line, set msLine and
 * miLineStart, call SeekLineStart, then call NextRun until it returns false, reading RunText and
 * SetDCColours after each call. SeekLineStart only moves forward, so walking an earlier line needs
 * the cursor fields reset first.
 */
#include "framework/widgets/StyledRuns.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

const wxColour gRunForeground[kRunStyles] = {
    wxColour(0, 0, 0), wxColour(200, 200, 200), wxColour(0, 0, 255), wxColour(255, 0, 0), wxColour(0, 150, 60),
};
const wxColour gRunBackground[kRunStyles] = {
    wxColour(255, 255, 255), wxColour(50, 50, 50),     wxColour(255, 255, 255),
    wxColour(255, 255, 255), wxColour(255, 255, 255),
};
const wxColour gRunDimForeground[kRunStyles] = {
    wxColour(100, 100, 100), wxColour(100, 100, 100), wxColour(160, 160, 255),
    wxColour(255, 160, 160), wxColour(160, 255, 220),
};
const wxColour gRunDimBackground[kRunStyles] = {
    wxColour(224, 224, 224), wxColour(192, 192, 192), wxColour(224, 224, 224),
    wxColour(224, 224, 224), wxColour(224, 224, 224),
};

DrawBuffer gDrawBuffer;

namespace {

int ClampStyle(int style) { return style >= 0 && style < kRunStyles ? style : 0; }

}  // namespace

void StyledRunList::SeekLineStart()
{
    const int count = static_cast<int>(mPositions.size());
    // Example: boundaries -1, 4, 10 and line start 6 stop at miRun 0, because run 1 (characters 5
    // to 10) holds character 6; the bound keeps the sentinel from ever being compared.
    while (miRun + 3 < count && mPositions[miRun + 2] < miLineStart)
        ++miRun;
}

bool StyledRunList::NextRun()
{
    const int count = static_cast<int>(mPositions.size());
    if (miRun + 2 >= count || miRunEnd >= static_cast<int>(msLine.length()))
        return false;
    ++miRun;
    miRunStart = miRunEnd;
    // The next run's start relative to the line is boundary plus one minus line start; with the
    // example above that is 10 + 1 - 6 = 5. miRunStart takes the previous end, so consecutive runs
    // tile the line.
    miRunEnd = mPositions[miRun + 1] - miLineStart + 1;
    return true;
}

wxString StyledRunList::RunText() const
{
    const int length = static_cast<int>(msLine.length());
    // The first run can begin before the line and the last can run past its end, so both ends are
    // clamped to the line.
    const int start = std::max(miRunStart, 0);
    const int end = std::min(miRunEnd, length);
    if (start >= end)
        return wxString();
    return msLine.Mid(start, end - start);
}

void StyledRunList::SetDCColours(wxDC& dc, bool normal) const
{
    const int style = miRun >= 0 && miRun < static_cast<int>(mStyles.size()) ? ClampStyle(mStyles[miRun]) : 0;
    dc.SetTextForeground(normal ? gRunForeground[style] : gRunDimForeground[style]);
    dc.SetTextBackground(normal ? gRunBackground[style] : gRunDimBackground[style]);
}

void StyledRunList::InsertRun(int start, int end, int style)
{
    if (mPositions.empty())
        return;
    // The second new boundary takes the first run's style, so that style resumes after the
    // inserted run.
    mPositions.insert(mPositions.begin() + 1, {start, end});
    mStyles.insert(mStyles.begin() + 1, {style, mStyles.front()});
}

void ParseStyleRuns(const wxString& styled, StyledRunList& runs)
{
    runs.mPositions.assign(1, -1);
    runs.mStyles.assign(1, 0);
    // Each marker before i takes two characters out of the count; the
    // extra one makes the boundary "first character minus one".
    int removed = 1;
    const int length = static_cast<int>(styled.length());
    for (int i = 0; i + 1 < length; ++i) {
        if (styled[i] != kStyleMarker)
            continue;
        const wxUniChar digit = styled[i + 1];
        if (digit < '0' || digit > '4')
            continue;
        // Example: in a text with a marker and digit 2 at index 2, the boundary is 2 - 1 = 1, so
        // plain index 2 starts style 2; a second marker at index 6 gives 6 - 3 = 3.
        runs.mPositions.push_back(i - removed);
        runs.mStyles.push_back(static_cast<int>(digit.GetValue() - '0'));
        removed += 2;
    }
    runs.mPositions.push_back(length + kRunSentinelGap);
    runs.mStyles.push_back(0);
}

void ApplySelectionRun(const StyledRunList& base, int start, int end, StyledRunList& shown)
{
    shown.mPositions = base.mPositions;
    shown.mStyles = base.mStyles;
    if (start >= end)
        return;
    std::vector<int>& positions = shown.mPositions;
    std::vector<int>& styles = shown.mStyles;
    const int first = start - 2;  // boundary before the selection's first character
    const int last = end - 2;     // boundary before the first character after it
    size_t i = 1;
    // Finds the run holding the selection's first character; a selection starting outside every
    // run leaves the copy unchanged.
    while (i < positions.size() && !(positions[i - 1] <= first && first < positions[i]))
        ++i;
    if (i >= positions.size())
        return;
    int kept = styles[i - 1];
    // Boundaries inside the selection go; the last style they started is
    // the one in force after it. The sentinel always stays.
    while (i + 1 < positions.size() && positions[i] <= last) {
        kept = styles[i];
        positions.erase(positions.begin() + i);
        styles.erase(styles.begin() + i);
    }
    // Example: boundaries -1, 4, 10 in styles 0, 2, 3 with selection 4 to 9 give first 2 and last
    // 7. Boundary 4 is erased, keeping style 2, and the result is -1, 2, 7, 10 in styles 0, 1, 2,
    // 3.
    positions.insert(positions.begin() + i, {first, last});
    styles.insert(styles.begin() + i, {1, kept});
}

int CaretOffset(int charWidth) { return charWidth < 9 ? 2 : 5; }

void DrawBuffer::Prepare(const wxSize& size, wxMemoryDC& dc, const wxColour& colour)
{
    // The bitmap is replaced only when the size changes or none exists yet, so lines of one size
    // reuse it.
    if (size.x != miWidth || size.y != miHeight || !mpBitmap) {
        miWidth = size.x;
        miHeight = size.y;
        delete mpBitmap;
        mpBitmap = new wxBitmap(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
    }
    mBrush.SetColour(size.y < 30 ? wxColour(255, 255, 255) : colour);
    dc.SelectObject(*mpBitmap);
    dc.SetBrush(mBrush);
    dc.DrawRectangle(0, 0, size.x, size.y);
}
