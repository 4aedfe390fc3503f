// A small multi-line editor for program listings, one list item per text
// line: fixed-pitch font, a gutter on the left where a click marks a line, a
// strip on the right where a line's note shows as an icon and a tip, keyboard
// editing with a selection, the clipboard, a context menu and change
// notifications. An optional formatter supplies the colouring and the notes.
//
// Positions are 1-based: position p lies before the character at index
// p - 1, so the caret runs from 1 to length + 1; a selection is the range of
// positions from its start up to its end.
#pragma once

#include "framework/widgets/ExtVListBox.h"
#include "framework/widgets/StyledRuns.h"

#include <wx/font.h>
#include <wx/string.h>

#include <vector>

// Colouring and notes of an editor's text.
class EditFormatter {
public:
    virtual ~EditFormatter() = default;
    // Empty for a line without a note.
    virtual wxString LineNote(int line) = 0;
    // The text with style markers; pass 0 prepares, pass 1 delivers.
    virtual wxString StyleText(int pass, const wxString& text) = 0;
};

// Sent after every key or menu action that moved the caret, changed the
// selection or the text; it travels up to the parents.
wxDECLARE_EVENT(ExtEditChangedEvent, wxCommandEvent);

// The command id of the button event the parent gets when the text changed.
enum { idEditTextChanged = 2100 };

class ExtEditCtrl : public ExtVListBox {
public:
    ExtEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, long unused = 0,
                const wxString& name = "ExtEditCtrl");
    ~ExtEditCtrl() override = default;

    virtual bool IsEmpty() const { return mbEmpty; }
    virtual void DrawLineBackground(wxDC& dc, const wxRect& rect, int line);
    virtual void DrawLineText(wxDC& dc, const wxRect& rect, int line);

    void OnSelect(wxCommandEvent& event) override;
    void DrawItem(wxDC& dc, const wxRect& rect, int line) override;
    int MeasureItem(int item) override;
    void DrawItemBackground(wxDC& dc, const wxRect& rect, int item) override;

    // Text and view.
    void SetDefaultText();
    void RebuildLines();
    void Reformat();
    void SetEmpty(bool empty);
    void ResetView();
    wxString GetLineText(int line) const;
    // 0 until the lines were first built.
    int GetLineCount() const;
    int PageLines() const;
    wxString GetLineNote(int line);
    void EnsureFormatted();

    // Caret and selection.
    void SetCaret(int pos, bool extend);
    void MoveCaretTo(int pos);
    int LineEdgePosition(int dir) const;
    int PositionFromX();
    void PlaceCaretFromX(bool extend);
    void MoveLines(int delta, bool extend);
    void MovePage(int delta, bool extend);
    bool HasSelection() const { return miSelStart != miSelEnd; }
    void ClearSelection();
    void CollapseSelection();
    void SetSelectionRange(int start, int end);
    void ExtendSelection(int start, int end);
    void UnionSelection(int start, int end);
    void SelectAll();
    void SelectToPoint(int x, int line);

    // Editing.
    void InsertText(const wxString& text);
    void InsertChar(int code);
    void DeleteSelection();
    void InsertTab();
    void AdjustMarks(int index, int delta);
    void ToggleLineMark(int line);

    // Clipboard.
    void Copy();
    bool CutSelection();
    void Cut();
    bool Paste();

    // Notification and notes.
    void NotifyTextChanged();
    void SendChangedEvent();
    void ShowLineNote(int line, int x, int y);

    // Styles and drawing.
    wxString FormatText(const wxString& text);
    void RebuildStyles();
    void ApplySelectionStyles();
    void PrepareLineRuns(StyledRunList& runs, int lineEntry) const;
    void DrawGutter(wxDC& dc, const wxRect& rect);
    void DrawLineNote(wxDC& dc, const wxRect& rect, int line);
    void DrawCornerText(wxDC& dc, int smaller, const wxString& text, const wxRect& rect);

    // Events.
    void OnChar(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event) { OnLeftDown(event); }
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    StyledRunList mBaseRuns;
    StyledRunList mShownRuns;
    int miRunsSelStart = -1;
    int miRunsSelEnd = -1;
    wxString msText;
    wxString msLastText;
    std::vector<int> mLineStarts;
    std::vector<int> mMarkedLines;
    wxFont mFont;
    wxFont mBoldFont;
    bool mbEmpty = true;
    bool mbUpdatePending = false;
    bool mbDimmed = false;
    int miCaretLine = -1;
    int miPrefColumn = 0;
    int miCaretX = 0;
    int miSelStart = -1;
    int miSelEnd = -1;
    int miCaret = -1;
    int miCharWidth = 8;
    int miCharHeight = 15;
    bool mbDragging = false;
    bool mbUseFormatter = true;
    bool mbFormattedOnce = true;
    EditFormatter* mpFormatter = nullptr;

protected:
    // The current line when it still is a line of the text, else -1.
    int CurrentLine() const;
    bool IsLine(int line) const { return line >= 0 && line < GetLineCount(); }
    int LineOfCaret() const;
    int TextLength() const { return static_cast<int>(msText.length()); }
    void HandleKey(int code, bool shift, bool control);

private:
    wxDECLARE_EVENT_TABLE();
};
