// The main window's notebook: on a page change it notifies the new page and
// asks the frame for help on the new tab.
#pragma once

#include "framework/widgets/PageSelectors.h"

class ExtNotebook : public ExtBook<wxNotebook> {
public:
    ExtNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0)
        : ExtBook(parent, id, pos, size, style, wxEVT_NOTEBOOK_PAGE_CHANGED, "notebook")
    {
    }
};
