/*
 * Reads the view start before the page text is replaced or appended and restores it afterwards.
 * Mouse motion is routed to an empty handler.
 */
#include "framework/widgets/ExtHtmlWindow.h"

wxBEGIN_EVENT_TABLE(ExtHtmlWindow, wxHtmlWindow)
    EVT_MOTION(ExtHtmlWindow::OnMotion)
wxEND_EVENT_TABLE()

ExtHtmlWindow::ExtHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxValidator& /*validator*/, const wxString& name)
    : wxHtmlWindow(parent, id, pos, size, style | wxSUNKEN_BORDER, name)
{
}

// GetViewStart and Scroll both work in scroll units, so the position read back is restored as it
// stands.
void ExtHtmlWindow::SetPageKeepScroll(const wxString& html)
{
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    SetPage(html);
    Scroll(x, y);
}

void ExtHtmlWindow::AppendKeepScroll(const wxString& html)
{
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    AppendToPage(html);
    Scroll(x, y);
}

// A log pane has no use for link hover feedback or drag selection.
void ExtHtmlWindow::OnMotion(wxMouseEvent& /*event*/) {}
