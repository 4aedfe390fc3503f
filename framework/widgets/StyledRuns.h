// Style runs of the code editor: the colouring of a whole text as ascending
// run boundaries with a style each, a cursor over the runs of one line, the
// five-style colour tables, and the one back buffer every editor draws its
// lines through.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

class wxDC;
class wxMemoryDC;

// Styles 0 plain, 1 selection, 2 to 4 the formatter's colours.
constexpr int kRunStyles = 5;
extern const wxColour gRunForeground[kRunStyles];
extern const wxColour gRunBackground[kRunStyles];
extern const wxColour gRunDimForeground[kRunStyles];
extern const wxColour gRunDimBackground[kRunStyles];

// A styled text marks the start of a styled piece with the not sign and a
// digit "0" to "4"; the two characters are not part of the text.
constexpr wchar_t kStyleMarker = 0xAC;
// The last boundary lies this far beyond the styled text.
constexpr int kRunSentinelGap = 10000;

class StyledRunList {
public:
    void SetLine(const wxString& text) { msLine = text; }
    // Leaves the cursor just before the run that holds the line's first
    // character.
    void SeekLineStart();
    bool NextRun();
    // The current run's part of the line.
    wxString RunText() const;
    void SetDCColours(wxDC& dc, bool normal) const;
    void InsertRun(int start, int end, int style);

    int miLineStart = 0;
    int miRunStart = -1;
    int miRunEnd = 0;
    int miRun = -1;
    wxString msLine;
    // A boundary is the index of its run's first character minus one.
    std::vector<int> mPositions;
    std::vector<int> mStyles;
};

// The runs of a styled text: boundary -1 in style 0, one per marker, and
// the sentinel.
void ParseStyleRuns(const wxString& styled, StyledRunList& runs);
// The base runs with the selection from start to end (positions, 1-based,
// end excluded) turned into a run of style 1; the style in force after the
// selection resumes at its end.
void ApplySelectionRun(const StyledRunList& base, int start, int end, StyledRunList& shown);

// How far left of its computed x the caret is drawn.
int CaretOffset(int charWidth);

class DrawBuffer {
public:
    DrawBuffer() = default;
    DrawBuffer(const DrawBuffer&) = delete;
    DrawBuffer& operator=(const DrawBuffer&) = delete;
    ~DrawBuffer() { delete mpBitmap; }

    // Selects a bitmap of the size into the context and fills it: with the
    // colour, or white for a line under 30 pixels high.
    void Prepare(const wxSize& size, wxMemoryDC& dc, const wxColour& colour);

    int miWidth = 0;
    int miHeight = 0;
    wxBitmap* mpBitmap = nullptr;
    wxBrush mBrush{wxColour(251, 251, 253)};
};

extern DrawBuffer gDrawBuffer;
