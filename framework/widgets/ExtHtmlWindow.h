// An HTML pane that can replace or append its text without losing the
// user's scroll position, and that ignores mouse motion.
#pragma once

#include <wx/html/htmlwin.h>

class ExtHtmlWindow : public wxHtmlWindow {
public:
    ExtHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE,
                  const wxValidator& validator = wxDefaultValidator, const wxString& name = "htmlWindow");

    void SetPageKeepScroll(const wxString& html);
    void AppendKeepScroll(const wxString& html);

    void OnMotion(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
